/*
 * Passes sounds and tips on to their players and notes each one in a bounded log shared by the
 * whole program.
 */
#include "ui/UIFeedback.h"

#include "ui/TipPanel.h"
#include "world/SoundManager.h"

void UIFeedback::Add(Entry entry) {
    // Entry 257 pushes out the first, so the log stays at 256 in order of arrival.
    if (log_.size() >= kKeep) {
        log_.erase(log_.begin());
    }
    log_.push_back(std::move(entry));
}

void UIFeedback::PlaySound(std::string_view name) {
    SoundManager::PlayOneShot(name);
    Add({Entry::Kind::Sound, std::string(name), 0.0f});
}

void UIFeedback::ShowTip(const LocalText& text, float seconds) {
    TipPanel::Show(text, seconds);
    Add({Entry::Kind::Tip, text.Resolve(), seconds});
}

std::vector<std::string> UIFeedback::Sounds() {
    std::vector<std::string> out;
    for (const Entry& e : log_) {
        if (e.kind == Entry::Kind::Sound) {
            out.push_back(e.text);
        }
    }
    return out;
}
