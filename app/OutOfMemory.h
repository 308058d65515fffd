#pragma once

// An allocation that fails inside a command ends that command with a message,
// never the program: the drawing stays on screen, to be saved.

#include <exception>

// Whether e ends only the command it came out of: a failed allocation does;
// anything else ends the program, as the toolkit's default has it.
bool EndsOnlyTheCommand(std::exception_ptr e);

// Tells the user through the prompt layer that a command was stopped for want
// of memory: once the event being handled is over, so never inside a paint or
// a mouse grab, and once for all the failures before the message is shown.
void TellOutOfMemory();
