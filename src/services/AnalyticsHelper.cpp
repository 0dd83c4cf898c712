#include "services/AnalyticsHelper.h"

#include <limits>
#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "platform/store/PlayerPrefs.h"
#include "services/VelmoraConfig.h"

void AnalyticsHelper::Awake() {
    AnalyticsService& service = AnalyticsService::Current();
    // A new facade after a scene reload starts the service again, as the first one did.
    if (!instance_) {
        service.Start(VelmoraConfig::analyticsAppKey(), VelmoraConfig::analyticsChannel());
    }
    // Applied on every Awake, even when the start was skipped, so the service follows the stored
    // choice.
    service.SetUploadEnabled(UploadEnabled());
    instance_ = this;
}

void AnalyticsHelper::Event(std::string_view id, std::string_view label) {
    AnalyticsService::Current().Event(std::string(id), std::string(label));
}

void AnalyticsHelper::EventCountAdd(std::string_view key) {
    // The stored count as it stands, a negative one too (n + 1 is stored and sent); only a
    // count at the integer limit (a damaged save) stays there instead of overflowing.
    const int stored = PlayerPrefs::GetInt(key, 0);
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    PlayerPrefs::SetInt(key, count);
    PlayerPrefs::Save();
    Event(key, std::to_string(count));
}

void AnalyticsHelper::StartLevel(std::string_view level) {
    AnalyticsService::Current().StartLevel(std::string(level));
}

void AnalyticsHelper::FinishLevel(std::string_view level) {
    AnalyticsService::Current().FinishLevel(std::string(level));
}

void AnalyticsHelper::FailLevel(std::string_view level) {
    AnalyticsService::Current().FailLevel(std::string(level));
}

bool AnalyticsHelper::UploadEnabled() {
    const int value = PlayerPrefs::GetInt(kUploadKey, 0);
    if (value != 0 && value != 1) {
        PlayerPrefs::ReportOddValue(kUploadKey, std::to_string(value) + ", not 0 or 1", "0 (off)");
    }
    // Only an exact 1 turns uploading on: a stored 2 is reported above and still counts as off.
    return value == 1;
}

void AnalyticsHelper::SetUploadEnabled(bool enabled) {
    PlayerPrefs::SetInt(kUploadKey, enabled ? 1 : 0);
    PlayerPrefs::Save();
    AnalyticsService::Current().SetUploadEnabled(enabled);
}
