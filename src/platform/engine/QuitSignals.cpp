/*
 * Records the first quit signal in a flag that the program polls through Received. The handler
 * removes itself as it runs, so a second signal meets the default action. Install arms this, and
 * Reset undoes both handlers and flag.
 */
#include "platform/engine/QuitSignals.h"

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written inside a handler, so it has the integer type that may be set there, volatile so reads
// are not cached.
volatile std::sig_atomic_t received = 0;

void OnQuitSignal(int signal);

// Puts the default action back wherever this handler is installed.
void Uninstall() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        struct sigaction current {};
        // A signal Install left ignored, or one with another handler, keeps its action.
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == OnQuitSignal) {
            sigaction(signal, &action, nullptr);
        }
    }
}

void OnQuitSignal(int signal) {
    received = signal;
    Uninstall();  // sigaction may be called in a handler: the next signal ends the process
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignals::Received() {
    return received;
}

const char* QuitSignals::ReceivedName() {
    switch (received) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "";
    }
}

void QuitSignals::Reset() {
    // Handlers go first, so ours cannot set the flag again after it is cleared.
    Uninstall();
    received = 0;
}
