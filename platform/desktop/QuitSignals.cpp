/*
 * Turns two signals into a flag that the program polls, since very little may be done inside a
 * signal handler.
 */
#include "QuitSignals.h"

#include <csignal>

namespace desktop {
namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void onQuitSignal(int) { signalled = 1; }

} // namespace

void installQuitSignals() {
    // Forgets any earlier request.
    signalled = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() { return signalled != 0; }

} // namespace desktop
