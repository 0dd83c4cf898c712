/*
 * Passes the answer to one interstitial load on to its owner, if the owner still exists.
 */
#include "services/MSDKInterstitialFullScreenCallback.h"

#include "services/MSDKHelper.h"
#include "services/MSDKInterstitialFullScreen.h"

void MSDKInterstitialFullScreenCallback::OnError(int code, const std::string& message) {
    MSDKHelper::LogInfo("InterstitialFullAd OnError, code" + std::to_string(code) + ", message" +
                        message);
    if (auto ad = example.lock()) {
        ad->OnLoadFailed();
    }
}

void MSDKInterstitialFullScreenCallback::OnInterstitialFullAdCached() {
    // Only logged: for interstitials the load answer marks the ad as available, whereas reward
    // videos wait for the cached answer. Counting both would enter one ad twice.
    MSDKHelper::LogInfo("InterstitialFullAd OnInterstitialFullAdCached");
}

void MSDKInterstitialFullScreenCallback::OnInterstitialFullAdLoad(const LoadedAd&) {
    MSDKHelper::LogInfo("InterstitialFullAd OnInterstitialFullAdLoad");
    if (auto ad = example.lock()) {
        ad->OnLoaded();
    }
}
