#pragma once

#include <cstdint>
#include <string>

// One thing reported to analytics, as the outbox keeps it and an upload sends it.
struct AnalyticsRecord {
    // Kinds, as stored and sent.
    static constexpr const char* kStart = "start";             // name: app key, label: channel
    static constexpr const char* kEvent = "event";             // name: event id, label: its label
    static constexpr const char* kLevelStart = "level_start";  // name: the level
    static constexpr const char* kLevelFinish = "level_finish";
    static constexpr const char* kLevelFail = "level_fail";

    std::int64_t seq = 0;     // place in the outbox, rising and never reused; 0 before stored
    std::int64_t timeMs = 0;  // when it happened: UTC milliseconds since 1970
    std::string kind;
    std::string name;
    std::string label;
};
