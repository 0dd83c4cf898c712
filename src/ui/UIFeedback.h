#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/l10n/LocalText.h"

// Where the screens send their sounds and short tips. Sounds go to the scene's sound manager,
// tips to the shared canvas's tip strip; both are also written to the feedback log, which the
// tests read to check what the player hears and sees.
class UIFeedback {
public:
    UIFeedback() = delete;

    struct Entry {
        enum class Kind { Sound, Tip };
        Kind kind;
        std::string text;
        float seconds = 0.0f;  // how long a tip stays
    };

    static void PlaySound(std::string_view name);
    // The tip as the player reads it; the log keeps it in the language it was shown in.
    static void ShowTip(const LocalText& text, float seconds);

    // The most recent entries, oldest first (at most kKeep).
    static const std::vector<Entry>& log() { return log_; }
    static void ClearLog() { log_.clear(); }
    // The names of the sounds in the log, in order.
    static std::vector<std::string> Sounds();

    static constexpr std::size_t kKeep = 256;

private:
    static void Add(Entry entry);
    static inline std::vector<Entry> log_;
};
