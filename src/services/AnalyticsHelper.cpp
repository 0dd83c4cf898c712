#include "services/AnalyticsHelper.h"

#include <limits>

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
    // A count at the integer limit (a damaged save) stays there instead of overflowing.
    const int stored = PlayerPrefs::GetIntInRange(key, 0, 0, std::numeric_limits<int>::max());
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    PlayerPrefs::SetInt(key, count);
    PlayerPrefs::Save();
    Event(key, std::to_string(count));
}
