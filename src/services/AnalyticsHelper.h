#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"

// The game's door to analytics: named events with a label, and counted events whose running
// count is kept in the settings store. For now the events are kept in a class-wide outbox (the
// delivery service joins later); a counter is stored before its event is sent.
class AnalyticsHelper : public SingletonComponent<AnalyticsHelper> {
public:
    struct SentEvent {
        std::string id;
        std::string label;
    };

    static void Event(std::string_view id, std::string_view label);
    static void EventCountAdd(std::string_view key);

    // Events sent in this process, oldest first (at most kKeep are kept).
    static const std::vector<SentEvent>& outbox() { return outbox_; }
    static void ClearOutbox() { outbox_.clear(); }
    // How many times the service was started in this process.
    static int startCount() { return startCount_; }

    static constexpr std::size_t kKeep = 1024;

protected:
    void Awake() override;

private:
    static inline std::vector<SentEvent> outbox_;
    static inline int startCount_ = 0;
};
