#pragma once

#include <functional>
#include <string>

#include "scene/FarmConfig.h"
#include "sim/SimOptions.h"
#include "sim/SimRecorder.h"

// The designer's simulator: the real farm scene, headless, on a scratch save of its own (an
// in-memory store, the web unanswered, the house ad network filling every video), played by a
// FarmBot for the asked hours of game time as fast as the machine steps it, and recorded.
class Simulation {
public:
    struct Progress {
        double time = 0.0;   // timeline seconds so far
        double total = 0.0;  // timeline seconds asked for
        std::string coins;   // mark numbers, as the HUD shows them
        std::string seeds;
        int openFields = 0;
        int cycle = 1;
    };
    struct Result {
        SimRecorder recorder;
        double timeline = 0.0;     // seconds of the timeline played
        double active = 0.0;       // of them with the game open
        double wallSeconds = 0.0;  // real time the simulation took
        double botSeconds = 0.0;   // of it in the bot's turns and the recording
        long long frames = 0;
        int blockedTaps = 0;
        int missedPurchases = 0;
        int missedSwipes = 0;
        // The tutorial's goals in its order (its conditions for moving on), with the time each
        // was first met in that order; a negative time: not met.
        struct Goal {
            std::string name;
            double time = -1.0;
        };
        std::vector<Goal> goals;
        // Why the save asked for with keepSave could not be left there; empty when it was.
        std::string keepSaveError;
    };
    using ProgressFn = std::function<void(const Progress&)>;

    // Plays; `progress` (optional) is told about every game minute.
    static Result Run(const FarmConfig& config, const SimOptions& options,
                      const ProgressFn& progress = {});
};
