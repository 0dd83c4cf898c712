#pragma once

#include <string>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AnalyticsUploader.h"

// The analytics service the game ships: every report becomes a record in the outbox on the
// device (stamped with the wall clock) and stays there; only when the player has turned
// uploading on does the uploader send the records, in batches, to the upload address.
class OutboxAnalytics final : public AnalyticsService {
public:
    struct Options {
        std::string outboxPath;  // e.g. <save folder>/analytics.db; empty: in memory
        std::size_t capacity = AnalyticsOutbox::kCapacity;
        AnalyticsUploader::Options upload;
    };

    explicit OutboxAnalytics(Options options);

    void Start(const std::string& appKey, const std::string& channel) override;
    void Event(const std::string& id, const std::string& label) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void FailLevel(const std::string& level) override;
    void SetUploadEnabled(bool enabled) override;
    void SetUploadsHeld(bool held) override;

    AnalyticsOutbox& outbox() { return outbox_; }
    AnalyticsUploader& uploader() { return uploader_; }

private:
    void Record(const char* kind, const std::string& name, const std::string& label);

    AnalyticsOutbox outbox_;
    AnalyticsUploader uploader_;
};
