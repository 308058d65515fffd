/*
 * Sets two signal dispositions, with no flags and an empty mask, and removes PWD, all for the
 * whole process.
 */
#include "model/ProgramStart.h"

#include <signal.h>
#include <stdlib.h>

namespace {

void setDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void SetProgramStart() {
    setDisposition(SIGCHLD, SIG_DFL);
    setDisposition(SIGXFSZ, SIG_IGN);
    ::unsetenv("PWD");
}
