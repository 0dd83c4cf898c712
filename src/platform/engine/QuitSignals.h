#pragma once

// The signals that ask a process to end: SIGINT (Ctrl-C), SIGTERM (kill, a service manager)
// and SIGHUP (the terminal went away). A run without a window catches them so that it quits
// the way the game quits: the frame loop stops, the last frame is committed and the quit
// backup written. A second one ends the process at once, as if nothing caught it.
class QuitSignals {
public:
    // Installs the handlers. A signal the process was started with ignored (nohup) stays so.
    static void Install();
    // The signal received since Install, or 0; and its name ("SIGTERM"), empty for 0.
    static int Received();
    static const char* ReceivedName();
    // The exit code of a run a signal ended, as a shell reports one: 128 + the signal.
    static int ExitCode() { return 128 + Received(); }
    // Forgets a received signal and puts the default handlers back (tests).
    static void Reset();
};
