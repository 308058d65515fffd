/*
 * Gives SIGCHLD its default and ignores SIGXFSZ for the whole process, with no flags and an empty
 * mask.
 */
#include "model/StartSignals.h"

#include <signal.h>

namespace {

void setDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void SetStartSignals() {
    setDisposition(SIGCHLD, SIG_DFL);
    setDisposition(SIGXFSZ, SIG_IGN);
}
