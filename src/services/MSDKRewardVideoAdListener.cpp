/*
 * Turns the answers to one reward video load into calls on the owning object, which keeps the
 * counts. A weak pointer leaves late answers without effect once the owner is gone.
 */
#include "services/MSDKRewardVideoAdListener.h"

#include "services/MSDKHelper.h"
#include "services/MSDKRewardVideo.h"

void MSDKRewardVideoAdListener::OnRewardVideoAdLoadError(int code, const std::string& message) {
    MSDKHelper::LogError("OnRewardVideoAdLoadError-- code : " + std::to_string(code) +
                         "--message : " + message);
    // At once, without a limit: the SDK answers no sooner than its own latency.
    if (auto video = example.lock()) {
        video->OnLoadFailed();
    }
}

void MSDKRewardVideoAdListener::OnRewardVideoAdLoad(const LoadedAd&) {
    // Not yet counted as available; that happens in OnRewardVideoCached, so a video is counted
    // once.
    MSDKHelper::LogInfo("OnRewardVideoAdLoad");
}

void MSDKRewardVideoAdListener::OnRewardVideoCached() {
    if (auto video = example.lock()) {
        video->OnCached();
    }
    MSDKHelper::LogInfo("OnRewardVideoCached");
}
