#pragma once

// What the program sets at its start, before the toolkit starts and before
// any thread or window, whatever the launcher left:
// - the default of SIGCHLD, without which the kernel would reap the picture
//   decoders before the program could wait for them, and SIGXFSZ ignored,
//   so that a write past the user's file size limit fails like a full disk
//   instead of ending the program with the drawing. The decoder is spawned
//   with every signal at its default.
// - no PWD: given one, GLib's look at the working folder (which the
//   toolkit's file choosers and file printer make on the window's thread)
//   compares the folder and PWD by their files, and a working folder on a
//   share that stopped answering would hold the window until it answers.
//   Without it, the kernel tells the folder's name and asks no file system.
void SetProgramStart();
