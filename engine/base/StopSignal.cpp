#include "engine/base/StopSignal.h"

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_signal = 0;

void onStopSignal(int sig) { g_signal = sig; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read of the script returns, so the stop is seen.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return g_signal; }

}  // namespace eng
