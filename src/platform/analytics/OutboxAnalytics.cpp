/*
 * Stamps each report with UTC time, appends it to the outbox and pokes the uploader, which alone
 * decides whether anything is sent.
 */
#include "platform/analytics/OutboxAnalytics.h"

#include <utility>

#include "platform/engine/time/Clock.h"

// The uploader keeps a reference to outbox_, so outbox_ must stay declared before uploader_:
// members are built in that order and destroyed in reverse.
OutboxAnalytics::OutboxAnalytics(Options options)
    : outbox_(std::move(options.outboxPath), options.capacity),
      uploader_(outbox_, std::move(options.upload)) {}

void OutboxAnalytics::Record(const char* kind, const std::string& name, const std::string& label) {
    AnalyticsRecord record;
    record.timeMs = Clock::UtcNowMilliseconds();
    record.kind = kind;
    record.name = name;
    record.label = label;
    outbox_.Append(record);
    uploader_.Poke();
}

void OutboxAnalytics::Start(const std::string& appKey, const std::string& channel) {
    // Identity goes first, since Record ends in a poke and a batch sent then is headed by it.
    uploader_.SetIdentity(appKey, channel);
    Record(AnalyticsRecord::kStart, appKey, channel);
}

void OutboxAnalytics::Event(const std::string& id, const std::string& label) {
    Record(AnalyticsRecord::kEvent, id, label);
}

void OutboxAnalytics::StartLevel(const std::string& level) {
    Record(AnalyticsRecord::kLevelStart, level, {});
}

void OutboxAnalytics::FinishLevel(const std::string& level) {
    Record(AnalyticsRecord::kLevelFinish, level, {});
}

void OutboxAnalytics::FailLevel(const std::string& level) {
    Record(AnalyticsRecord::kLevelFail, level, {});
}

void OutboxAnalytics::SetUploadEnabled(bool enabled) {
    uploader_.SetEnabled(enabled);
}

void OutboxAnalytics::SetUploadsHeld(bool held) {
    uploader_.SetHeld(held);
}
