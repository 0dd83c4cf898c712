#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/AmountText.h"

// How the designer's simulator plays: for how long, which kind of player, with which random
// seed, and how finely it steps and records the game.
struct SimOptions {
    // greedy buys the cheapest useful thing at once; patient saves for the best value per
    // coin; idle opens the game every few hours, collects, buys and leaves (offline earnings);
    // casual plays a few minutes every hour, like greedy.
    enum class Strategy { Greedy, Patient, Idle, Casual };

    double hours = 8.0;
    Strategy strategy = Strategy::Greedy;
    std::uint32_t seed = 1;
    // How the game and the report write amounts (the player's 数字写法 in the settings).
    AmountText::Notation notation = AmountText::Notation::Letters;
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
    // The patient player saves for purchases it reaches within this long at its income: what is
    // worth buying is what a few minutes of play pay for.
    double patientReachSeconds = 300.0;
    // The idle player: away this long between visits, and each visit lasts this long.
    double idleAwaySeconds = 3.0 * 3600.0;
    double idleVisitSeconds = 120.0;
    // A folder to leave the run's save in (`--keep-save`), ready for `velmora --data-dir`;
    // empty: the scratch save goes with the run.
    std::string keepSave;
    // The casual player: five minutes every hour.
    double casualAwaySeconds = 3300.0;
    double casualVisitSeconds = 300.0;

    // The player closes the game between visits (idle, casual).
    bool Visits() const { return strategy == Strategy::Idle || strategy == Strategy::Casual; }
    double VisitSeconds() const {
        return strategy == Strategy::Casual ? casualVisitSeconds : idleVisitSeconds;
    }
    double AwaySeconds() const {
        return strategy == Strategy::Casual ? casualAwaySeconds : idleAwaySeconds;
    }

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
        if (name == "casual") {
            return Strategy::Casual;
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
            case Strategy::Casual:
                return "casual";
        }
        return "greedy";
    }
};
