/*
 * Keeps count of interstitial loads under way and of loaded ones not yet shown, and derives the
 * public flag from the second count. Each load and each show gets a fresh callback object that
 * reports back through a weak pointer.
 */
#include "services/MSDKInterstitialFullScreen.h"

#include "platform/ads/AdSdk.h"
#include "services/MSDKHelper.h"
#include "services/MSDKInterstitialFullAdInteractionCallback.h"
#include "services/MSDKInterstitialFullScreenCallback.h"
#include "services/VelmoraConfig.h"

void MSDKInterstitialFullScreen::LoadInterstitalFullAd() {
    InterstitialFullSlot slot;
    slot.placementId = VelmoraConfig::MSDKInterstitialFullID();
    slot.imageWidth = MSDKHelper::kInterstitialWidth;
    slot.imageHeight = MSDKHelper::kInterstitialHeight;
    slot.scenarioId = MSDKHelper::kScenarioId;
    // Counted before the SDK call, so an answer given inside that call already finds its load
    // counted.
    ++loadsInFlight_;
    AdSdk::Current().LoadInterstitialFull(
        slot, std::make_shared<MSDKInterstitialFullScreenCallback>(weak_from_this()));
}

void MSDKInterstitialFullScreen::ShowInterstitalFullAd() {
    // Needs both the own flag and the SDK's word that the ad is ready; otherwise the request is
    // logged and dropped.
    if (!interstitialFullAdLoadSuccess || !AdSdk::Current().IsInterstitialFullReady()) {
        MSDKHelper::LogInfo("请先加载广告或等待广告加载完成");
        return;
    }
    AdSdk::Current().ShowInterstitialFull(
        std::make_shared<MSDKInterstitialFullAdInteractionCallback>(weak_from_this()));
    // This interstitial is spent; another loaded meanwhile stays loaded.
    if (loaded_ > 0) {
        --loaded_;
    }
    interstitialFullAdLoadSuccess = loaded_ > 0;
}

void MSDKInterstitialFullScreen::OnLoadFailed() {
    if (loadsInFlight_ > 0) {
        --loadsInFlight_;
    }
    // One load ended and another begins, so a count of 1 goes to 0 and back to 1.
    LoadInterstitalFullAd();
}

void MSDKInterstitialFullScreen::OnLoaded() {
    if (loadsInFlight_ > 0) {
        --loadsInFlight_;
    }
    ++loaded_;
    interstitialFullAdLoadSuccess = true;
}

void MSDKInterstitialFullScreen::OnClosed() {
    interstitialFullAdLoadSuccess = loaded_ > 0;
    if (loaded_ == 0 && loadsInFlight_ == 0) {
        LoadInterstitalFullAd();
    }
}
