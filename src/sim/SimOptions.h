#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the designer's simulator plays: for how long, which kind of player, with which random
// seed, and how finely it steps and records the game.
struct SimOptions {
    // greedy buys the cheapest useful thing at once; patient saves for the best value per
    // coin; idle opens the game every few hours, collects, buys and leaves (offline earnings).
    enum class Strategy { Greedy, Patient, Idle };

    double hours = 8.0;
    Strategy strategy = Strategy::Greedy;
    std::uint32_t seed = 1;
    // Game seconds per frame: coarse, well under the engine's longest frame step (1/3 s), so
    // an hour is 14,400 frames.
    double frameSeconds = 0.25;
    // A row of the CSV every this many seconds of the timeline.
    double sampleSeconds = 10.0;
    // The bot looks at the farm every this many game seconds when it has nothing to do.
    double thinkSeconds = 1.0;
    // Reward videos the bot chooses to watch (a visitor's invitation, the balloon's party, the
    // welcome-back double) at most one every this many seconds: a player tires of them.
    double videoEverySeconds = 300.0;
    // The idle player: away this long between visits, and each visit lasts this long.
    double idleAwaySeconds = 3.0 * 3600.0;
    double idleVisitSeconds = 120.0;
    // A folder to leave the run's save in (`--keep-save`), ready for `velmora --data-dir`;
    // empty: the scratch save goes with the run.
    std::string keepSave;

    static std::optional<Strategy> StrategyFromName(std::string_view name) {
        if (name == "greedy") {
            return Strategy::Greedy;
        }
        if (name == "patient") {
            return Strategy::Patient;
        }
        if (name == "idle") {
            return Strategy::Idle;
        }
        return std::nullopt;
    }
    static const char* StrategyName(Strategy strategy) {
        switch (strategy) {
            case Strategy::Greedy:
                return "greedy";
            case Strategy::Patient:
                return "patient";
            case Strategy::Idle:
                return "idle";
        }
        return "greedy";
    }
};
