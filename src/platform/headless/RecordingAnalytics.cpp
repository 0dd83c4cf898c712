/*
 * Turns reporting calls into records in one in-memory list, kept in call order. The reporting
 * methods differ only in the kind constant and the fields they hand to Add, which numbers and
 * timestamps the record. The two queries scan that list by kind and leave it unchanged.
 */
#include "platform/headless/RecordingAnalytics.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/time/Clock.h"

void RecordingAnalytics::Add(const char* kind, const std::string& name, const std::string& label) {
    AnalyticsRecord r;
    // Clear() empties the list but leaves this counter alone, so after three records and a Clear()
    // the next one gets seq 4.
    r.seq = nextSeq_++;
    r.timeMs = Clock::UtcNowMilliseconds();
    r.kind = kind;
    r.name = name;
    r.label = label;
    records_.push_back(std::move(r));
}

void RecordingAnalytics::Start(const std::string& appKey, const std::string& channel) {
    Add(AnalyticsRecord::kStart, appKey, channel);
}

void RecordingAnalytics::Event(const std::string& id, const std::string& label) {
    Add(AnalyticsRecord::kEvent, id, label);
}

void RecordingAnalytics::StartLevel(const std::string& level) {
    Add(AnalyticsRecord::kLevelStart, level, {});
}

void RecordingAnalytics::FinishLevel(const std::string& level) {
    Add(AnalyticsRecord::kLevelFinish, level, {});
}

void RecordingAnalytics::FailLevel(const std::string& level) {
    Add(AnalyticsRecord::kLevelFail, level, {});
}

std::vector<AnalyticsRecord> RecordingAnalytics::events() const {
    std::vector<AnalyticsRecord> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [](const AnalyticsRecord& r) {
                     // The string_view makes this a comparison of characters, whatever addresses
                     // the two strings have.
                     return std::string_view(r.kind) == AnalyticsRecord::kEvent;
                 });
    return out;
}

int RecordingAnalytics::StartCount() const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [](const AnalyticsRecord& r) {
            return std::string_view(r.kind) == AnalyticsRecord::kStart;
        }));
}
