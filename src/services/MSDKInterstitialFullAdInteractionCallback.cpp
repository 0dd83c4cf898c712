/*
 * Logs what happens to an interstitial on screen and keeps the supply going by asking its owner
 * for another load. The owner is held weakly, so a callback arriving after the owner is gone still
 * logs but loads nothing. Showing and failing request a load directly, while closing leaves the
 * decision to the owner's counts.
 */
#include "services/MSDKInterstitialFullAdInteractionCallback.h"

#include "platform/ads/AdSdk.h"
#include "services/MSDKHelper.h"
#include "services/MSDKInterstitialFullScreen.h"

void MSDKInterstitialFullAdInteractionCallback::LoadNext() {
    if (auto ad = example.lock()) {
        ad->LoadInterstitalFullAd();
    }
}

void MSDKInterstitialFullAdInteractionCallback::OnAdClicked() {
    MSDKHelper::LogInfo("InterstitialFullAd OnAdClicked");
}

void MSDKInterstitialFullAdInteractionCallback::OnAdClose() {
    // The owner loads here only when nothing is loaded and nothing is on its way. After a normal
    // show, OnAdShow has already requested the next one, so the close adds no second request while
    // that load is pending or has succeeded.
    if (auto ad = example.lock()) {
        ad->OnClosed();
    }
    MSDKHelper::LogInfo("InterstitialFullAd OnAdClose");
}

void MSDKInterstitialFullAdInteractionCallback::OnAdShow() {
    MSDKHelper::LogInfo("InterstitialFullAd OnAdShow");
    MSDKHelper::LogInfo(MSDKHelper::ShownLine(AdSdk::Current().InterstitialFullShownInfo()));
    LoadNext();
}

void MSDKInterstitialFullAdInteractionCallback::OnAdShowFailed(int code,
                                                               const std::string& message) {
    MSDKHelper::LogInfo("InterstitialFullAd OnAdShowFailed, errcode" + std::to_string(code) +
                        ", errorMsg" + message);
    LoadNext();
}

void MSDKInterstitialFullAdInteractionCallback::OnRewardVerifyWithDetails(
    bool, const RewardDetails& details) {
    // Details about a reward are only logged for an interstitial; no reward event is raised from
    // here.
    MSDKHelper::LogInfo(MSDKHelper::RewardDetailsLine(details));
}

void MSDKInterstitialFullAdInteractionCallback::OnSkippedVideo() {
    MSDKHelper::LogInfo("InterstitialFullAd OnSkippedVideo");
}

void MSDKInterstitialFullAdInteractionCallback::OnVideoComplete() {
    MSDKHelper::LogInfo("InterstitialFullAd OnVideoComplete");
}

void MSDKInterstitialFullAdInteractionCallback::OnViewRenderFail(int code,
                                                                 const std::string& message) {
    MSDKHelper::LogInfo("InterstitialFullAd OnViewRenderFail, code" + std::to_string(code) +
                        ", message" + message);
    // An interstitial that could not be drawn is replaced without waiting for its close.
    LoadNext();
}

void MSDKInterstitialFullAdInteractionCallback::OnWaterfallRitFillFail(
    const std::string& fillFailMessageInfo) {
    MSDKHelper::LogInfo("InterstitialFullAd OnWaterfallRitFillFail, fillFailMessageInfo" +
                        fillFailMessageInfo);
    LoadNext();
}
