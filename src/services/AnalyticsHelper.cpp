#include "services/AnalyticsHelper.h"

#include "platform/store/PlayerPrefs.h"

void AnalyticsHelper::Awake() {
    // A new facade after a scene reload starts the service again, as the first one did.
    if (!Instance()) {
        ++startCount_;
    }
    SingletonComponent<AnalyticsHelper>::Awake();
}

void AnalyticsHelper::Event(std::string_view id, std::string_view label) {
    if (outbox_.size() >= kKeep) {
        outbox_.erase(outbox_.begin());
    }
    outbox_.push_back({std::string(id), std::string(label)});
}

void AnalyticsHelper::EventCountAdd(std::string_view key) {
    const int count = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, count);
    PlayerPrefs::Save();
    Event(key, std::to_string(count));
}
