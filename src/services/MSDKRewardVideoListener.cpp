/*
 * Follows one reward video from its appearance to its close and reports the outcome to the live
 * facade. Verification with details may arrive before the close and is remembered in isComplete;
 * the close reads it and raises one of the two outcomes. Showing and several failures request the
 * next video through the weakly held owner.
 */
#include "services/MSDKRewardVideoListener.h"

#include "platform/ads/AdSdk.h"
#include "platform/engine/Log.h"
#include "services/MSDKHelper.h"
#include "services/MSDKRewardVideo.h"

void MSDKRewardVideoListener::LoadNext() {
    if (auto video = example.lock()) {
        video->LoadRewardAd();
    }
}

void MSDKRewardVideoListener::OnAdShow() {
    MSDKHelper::LogInfo("expressRewardAd show");
    MSDKHelper::LogInfo(MSDKHelper::ShownLine(AdSdk::Current().RewardVideoShownInfo()));
    // The shown video's flag went when it was asked for; the next one loads while it plays.
    LoadNext();
}

void MSDKRewardVideoListener::OnViewRenderFail(int code, const std::string& message) {
    std::string line(MSDKHelper::kLogTag);
    line += "...code : " + std::to_string(code) + "--message = " + message;
    AdSdk::Current().DebugLog(line);
    LoadNext();
}

void MSDKRewardVideoListener::OnAdVideoBarClick() {
    MSDKHelper::LogInfo("expressRewardAd bar click");
}

void MSDKRewardVideoListener::OnAdClose() {
    MSDKHelper::LogInfo("expressRewardAd close");
    // The counts are settled first, so listeners of the outcome events see the current loaded
    // state.
    if (auto video = example.lock()) {
        video->OnClosed();
    }
    // The facade is looked up at the close, independently of the owner, so a facade that took over
    // during the video receives the outcome. Without a live facade no event is raised.
    if (MSDKHelper* helper = MSDKHelper::Instance()) {
        if (isComplete) {
            helper->OnRewardSuccess();
        } else {
            helper->OnRewardUnSuccess();
        }
    }
}

void MSDKRewardVideoListener::OnVideoComplete() {
    // Watching to the end earns nothing by itself; isComplete is set only by the verification with
    // details.
    MSDKHelper::LogInfo("expressRewardAd complete");
}

void MSDKRewardVideoListener::OnVideoError(int code, const std::string& message) {
    // This line alone spells the tag with spaces inside its brackets.
    Log::Error("", " [ MSDK ] ...play error code:" + std::to_string(code) + ",errMsg:" + message);
}

void MSDKRewardVideoListener::OnRewardVerify(bool verified) {
    // Logged only, without touching isComplete.
    MSDKHelper::LogInfo(std::string("verify:") + MSDKHelper::Flag(verified));
}

void MSDKRewardVideoListener::OnVideoSkip() {
    MSDKHelper::LogInfo("expressrewardAd OnSkippedVideo for Android");
}

void MSDKRewardVideoListener::OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) {
    MSDKHelper::LogInfo("fillFailMessageInfo:" + fillFailMessageInfo);
    LoadNext();
}

void MSDKRewardVideoListener::OnAdShowFailed(int code, const std::string& message) {
    MSDKHelper::LogInfo("OnAdShowFailed Errcode:" + std::to_string(code) + ", errMsg:" + message);
    LoadNext();
}

void MSDKRewardVideoListener::OnRewardVerifyWithDetails(bool verified,
                                                        const RewardDetails& details) {
    // Each report overwrites the one before, so true followed by false ends as not earned. The
    // value is the callback's own argument, not the verify field in the details.
    isComplete = verified;
    MSDKHelper::LogInfo(MSDKHelper::RewardDetailsLine(details));
    MSDKHelper::LogInfo(std::string("verify:") + MSDKHelper::Flag(verified));
}
