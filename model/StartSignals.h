#pragma once

// The signal dispositions the program sets at its start, before any thread
// or window, whatever the launcher left: the default of SIGCHLD, without
// which the kernel would reap the picture decoders before the program could
// wait for them, and SIGXFSZ ignored, so that a write past the user's file
// size limit fails like a full disk instead of ending the program with the
// drawing. The decoder is spawned with every signal at its default.
void SetStartSignals();
