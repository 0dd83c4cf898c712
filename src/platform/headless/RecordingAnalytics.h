#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/AnalyticsService.h"

// Analytics in a headless run: every call is recorded in memory for the test to read, as the
// outbox would keep it (kind, name, label; seq counts from 1). Nothing is sent.
class RecordingAnalytics final : public AnalyticsService {
public:
    void Start(const std::string& appKey, const std::string& channel) override;
    void Event(const std::string& id, const std::string& label) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void FailLevel(const std::string& level) override;
    void SetUploadEnabled(bool enabled) override { uploadEnabled_ = enabled; }

    // Everything reported, oldest first.
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // Only the events (kind "event").
    std::vector<AnalyticsRecord> events() const;
    int StartCount() const;
    bool uploadEnabled() const { return uploadEnabled_; }
    void Clear() { records_.clear(); }

private:
    void Add(const char* kind, const std::string& name, const std::string& label);

    std::vector<AnalyticsRecord> records_;
    std::int64_t nextSeq_ = 1;
    bool uploadEnabled_ = false;
};
