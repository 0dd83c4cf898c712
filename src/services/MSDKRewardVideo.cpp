/*
 * Tracks reward videos by two counts, loads in flight and videos cached, and keeps the flag true
 * while the second is above 0. For example, showing the only video takes cached from 1 to 0, and
 * its appearance starts a load. If that load is cached during playback, cached is 1 again and the
 * close changes nothing; if it is still in flight, the close clears the flag but starts no second
 * load.
 */
#include "services/MSDKRewardVideo.h"

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"
#include "services/MSDKHelper.h"
#include "services/MSDKRewardVideoAdListener.h"
#include "services/MSDKRewardVideoListener.h"
#include "services/VelmoraConfig.h"

namespace {

RewardVideoSlot Slot() {
    RewardVideoSlot slot;
    slot.placementId = VelmoraConfig::MSDKRewardVideoID();
    slot.rewardName = MSDKHelper::kRewardName;
    slot.rewardAmount = MSDKHelper::kRewardAmount;
    slot.userId = MSDKHelper::kUserId;
    slot.scenarioId = MSDKHelper::kScenarioId;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["key1"] = "value1";
    data["key2"] = "value2";
    data["key3"] = "value3";
    // The object is serialised once, and both network entries carry the same JSON text.
    const std::string text = data.dump();
    slot.customData = {{"pangle", text}, {"ks", text}};
    return slot;
}

}  // namespace

void MSDKRewardVideo::LoadRewardAd() {
    // Raised before the request, so that an answer arriving during the call can take it down
    // again.
    ++loadsInFlight_;
    AdSdk::Current().LoadRewardVideo(Slot(),
                                     std::make_shared<MSDKRewardVideoAdListener>(weak_from_this()));
}

bool MSDKRewardVideo::IsRewardLoaded() const {
    // The flag covers what this object was told, the SDK call covers whether the video can be
    // shown now; both must agree.
    return rewardVideoAdLoadSuccess && AdSdk::Current().IsRewardVideoReady();
}

void MSDKRewardVideo::ShowRewardAd() {
    if (!IsRewardLoaded()) {
        MSDKHelper::LogInfo("请先加载广告或等广告加载完成");
        return;
    }
    AdSdk::Current().ShowRewardVideo(std::make_shared<MSDKRewardVideoListener>(weak_from_this()));
    // This video is spent; another cached meanwhile stays ready.
    if (cached_ > 0) {
        --cached_;
    }
    rewardVideoAdLoadSuccess = cached_ > 0;
}

void MSDKRewardVideo::OnLoadFailed() {
    if (loadsInFlight_ > 0) {
        --loadsInFlight_;
    }
    LoadRewardAd();
}

void MSDKRewardVideo::OnCached() {
    if (loadsInFlight_ > 0) {
        --loadsInFlight_;
    }
    ++cached_;
    rewardVideoAdLoadSuccess = true;
}

void MSDKRewardVideo::OnClosed() {
    rewardVideoAdLoadSuccess = cached_ > 0;
    // Never left with nothing ready and nothing coming.
    if (cached_ == 0 && loadsInFlight_ == 0) {
        LoadRewardAd();
    }
}
