#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/headless/ScriptedWeb.h"

// What a play script drives: the headless runner or the window backend. The script player
// queues pointer and key events into Input itself; the host runs frames, moves the wall clock
// and takes screenshots.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs one frame (events queued before it are applied in its Input phase).
    virtual void Step() = 0;
    // The real duration of one step, in seconds (paces drags).
    virtual double frameSeconds() const = 0;
    // Moves the wall clock without running frames (time spent away); negative sets it back.
    virtual void ShiftClock(double seconds) = 0;
    // Saves what the screen shows as PNG; false with a reason when it cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // Where a command's report goes when no file is named (dump-ui): stdout.
    virtual void Print(std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    // How web requests are answered from now on (net answer / fail / silent). A host on the
    // real network (the window) logs the command and ignores it.
    virtual void SetWebReply(const ScriptedWeb::Reply& reply) {
        (void)reply;
        Log::Info("script", "net command ignored: this run uses the real network");
    }
};
