/*
 * Sends the outbox's records as JSON, one batch at a time, and removes a batch only after an ok
 * answer, so a failed or dropped request leaves its records to be sent again. Poke is the single
 * way to send and checks every condition itself. Answered either removes the batch and pokes for
 * the next one, or sets a growing wait and arms a frame hook that pokes when the wait is over.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, Options options)
    : outbox_(outbox), options_(std::move(options)) {
    // With a batch size of 0, Poke would fetch nothing and never send.
    options_.batchSize = std::max<std::size_t>(1, options_.batchSize);
}

AnalyticsUploader::~AnalyticsUploader() {
    // The hook's lambda holds this, so it must not outlive the uploader.
    DisarmRetry();
}

void AnalyticsUploader::ArmRetry() {
    Engine* engine = Engine::Current();
    // A hook id counts only within the engine session that gave it; one left from an earlier
    // session does not stop a new hook from being added.
    if (engine == nullptr || (retryHook_ != 0 && retryHookSession_ == Engine::Session())) {
        return;  // no frame loop (a caller pokes), or armed already
    }
    retryHookSession_ = Engine::Session();
    retryHook_ = engine->AddHook(FramePhase::Callbacks, [this] {
        if (!InFlight() && Now() >= nextTry_) {
            Poke();
        }
    });
}

void AnalyticsUploader::DisarmRetry() {
    Engine* engine = Engine::Current();
    // An id from another session is just forgotten, as the current engine never issued it.
    if (retryHook_ != 0 && engine != nullptr && retryHookSession_ == Engine::Session()) {
        engine->RemoveHook(retryHook_);
    }
    retryHook_ = 0;
}

double AnalyticsUploader::Now() const {
    if (options_.clock) {
        return options_.clock();
    }
    using namespace std::chrono;
    // A steady clock, so setting the device's time neither shortens nor stretches a wait.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AnalyticsUploader::SetEnabled(bool enabled) {
    // Repeating the same choice changes nothing; in particular it does not cut short a running
    // wait.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled_) {
        request_ = WebRequest();  // dropped unanswered: the batch stays in the outbox
        DisarmRetry();
        return;
    }
    nextTry_ = 0.0;  // the player just allowed it: no reason to wait for an old failure
    wait_ = 0.0;
    Poke();
}

void AnalyticsUploader::SetHeld(bool held) {
    // Releasing the hold sends nothing by itself and keeps any wait; records go out at a later
    // Poke.
    held_ = held;
    if (held_) {
        request_ = WebRequest();  // dropped unanswered: the batch stays in the outbox
        DisarmRetry();
    }
}

void AnalyticsUploader::SetIdentity(std::string appKey, std::string channel) {
    appKey_ = std::move(appKey);
    channel_ = std::move(channel);
}

void AnalyticsUploader::Poke() {
    if (!enabled_ || held_ || InFlight() || outbox_.Count() == 0 || Now() < nextTry_) {
        return;
    }
    std::vector<AnalyticsRecord> batch = outbox_.Oldest(options_.batchSize);
    if (batch.empty()) {
        return;
    }
    // The batch is marked by its last seq, not by a count: records appended while the request is
    // out have higher numbers and stay.
    const std::int64_t lastSeq = batch.back().seq;
    request_ =
        WebRequest::Post(options_.url, "application/json", BatchJson(appKey_, channel_, batch));
    request_.Send([this, lastSeq](const WebResult& result) { Answered(result, lastSeq); });
}

void AnalyticsUploader::Answered(const WebResult& result, std::int64_t lastSeq) {
    if (result.ok()) {
        outbox_.RemoveThrough(lastSeq);
        ++delivered_;
        wait_ = 0.0;
        nextTry_ = 0.0;
        DisarmRetry();
        Poke();  // more waiting: the next batch at once
        return;
    }
    ++failed_;
    // Doubles up to the limit: with retrySeconds 30 and maxRetrySeconds 100 the waits are 30, 60,
    // 100, 100. A success sets it back to 0, so the next failure starts from retrySeconds.
    wait_ = wait_ <= 0.0 ? options_.retrySeconds : std::min(wait_ * 2.0, options_.maxRetrySeconds);
    nextTry_ = Now() + wait_;
    ArmRetry();
    Log::Info("analytics", "upload failed (" + result.error + "); kept, next try in " +
                               std::to_string(static_cast<long long>(wait_)) + " s");
}

std::string AnalyticsUploader::BatchJson(const std::string& appKey, const std::string& channel,
                                         const std::vector<AnalyticsRecord>& records) {
    // The ordered variant writes keys in the order they are added here.
    nlohmann::ordered_json batch;
    batch["appKey"] = appKey;
    batch["channel"] = channel;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AnalyticsRecord& r : records) {
        nlohmann::ordered_json item;
        item["seq"] = r.seq;
        item["time"] = r.timeMs;
        item["kind"] = r.kind;
        item["name"] = r.name;
        item["label"] = r.label;
        list.push_back(std::move(item));
    }
    batch["records"] = std::move(list);
    // A text that is not UTF-8 (a hand-edited outbox) is sent with replacement characters
    // rather than stopping every later upload.
    return batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
