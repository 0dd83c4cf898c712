#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecord.h"
#include "platform/net/WebRequest.h"

class AnalyticsOutbox;

// Sends the outbox's records, oldest first, in batches of JSON posted over a safe web request
// (https only, verified), and removes a batch from the outbox only once the server answered
// it with a 2xx. A batch that fails stays and is tried again later, waiting longer after each
// failure. Nothing is sent while it is off, which is how it starts: the player turns it on.
//
// Poke() (on start, on every new record, when switched on) sends the next batch if one is
// due; after a failure the uploader also tries again by itself once its wait is over, from a
// hook in the running engine's frame loop. One batch is in flight at a time; after a
// delivered batch the next one follows at once. Main thread only.
class AnalyticsUploader {
public:
    struct Options {
        std::string url;                  // where batches are posted (https)
        std::size_t batchSize = 100;      // records a batch
        double retrySeconds = 60.0;       // wait after the first failure, doubled after each
        double maxRetrySeconds = 3600.0;  // up to this
        std::function<double()> clock;    // monotonic seconds; empty: the steady clock
    };

    AnalyticsUploader(AnalyticsOutbox& outbox, Options options);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Off cancels a batch in flight (it stays in the outbox).
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Held, nothing is sent even while enabled (the web is a stand-in); holding cancels a batch
    // in flight, which stays.
    void SetHeld(bool held);
    // The app key and channel that head every batch.
    void SetIdentity(std::string appKey, std::string channel);

    void Poke();

    bool InFlight() const { return request_.IsValid() && !request_.isDone(); }
    std::int64_t BatchesDelivered() const { return delivered_; }
    std::int64_t BatchesFailed() const { return failed_; }
    // When the next try may go, on the uploader's clock (0: at once).
    double NextTry() const { return nextTry_; }

    // A batch as it is posted:
    //   {"appKey":"…","channel":"…","records":[{"seq":1,"time":…,"kind":"event",
    //    "name":"SellAll","label":"1"},…]}
    static std::string BatchJson(const std::string& appKey, const std::string& channel,
                                 const std::vector<AnalyticsRecord>& records);

private:
    double Now() const;
    void Answered(const WebResult& result, std::int64_t lastSeq);
    // The frame-loop hook that tries a failed batch again once its wait is over: added after
    // a failure, removed after a delivery (and with the uploader).
    void ArmRetry();
    void DisarmRetry();

    AnalyticsOutbox& outbox_;
    Options options_;
    std::string appKey_;
    std::string channel_;
    WebRequest request_;
    bool enabled_ = false;
    bool held_ = false;
    std::uint32_t retryHook_ = 0;         // the engine's hook id, 0 when none
    std::uint64_t retryHookSession_ = 0;  // the engine run it belongs to
    double nextTry_ = 0.0;
    double wait_ = 0.0;  // the current wait after failures; 0 after a success
    std::int64_t delivered_ = 0;
    std::int64_t failed_ = 0;
};
