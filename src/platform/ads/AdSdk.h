#pragma once

#include <memory>
#include <string_view>

#include "platform/ads/AdTypes.h"
#include "platform/ads/InterstitialFullAdInteractionListener.h"
#include "platform/ads/InterstitialFullAdLoadListener.h"
#include "platform/ads/RewardVideoAdInteractionListener.h"
#include "platform/ads/RewardVideoAdLoadListener.h"

// The ad-mediation SDK as the game uses it: set-up; per ad kind a load with a load listener, a
// ready query, a show with an interaction listener, and after a show what was shown. The SDK
// keeps each listener until it has said its last. Every callback arrives on the main thread, in
// the Callbacks phase of a frame, never inside the call that caused it.
//
// The game ships our own network (HouseAdNetwork), installed unless another is.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void Setup(const AdSdkConfig& config) = 0;

    virtual void LoadRewardVideo(const RewardVideoSlot& slot,
                                 std::shared_ptr<RewardVideoAdLoadListener> listener) = 0;
    virtual bool IsRewardVideoReady() = 0;
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoAdInteractionListener> listener) = 0;
    virtual ShownAdInfo RewardVideoShownInfo() = 0;

    virtual void LoadInterstitialFull(const InterstitialFullSlot& slot,
                                      std::shared_ptr<InterstitialFullAdLoadListener> listener) = 0;
    virtual bool IsInterstitialFullReady() = 0;
    virtual void ShowInterstitialFull(
        std::shared_ptr<InterstitialFullAdInteractionListener> listener) = 0;
    virtual ShownAdInfo InterstitialFullShownInfo() = 0;

    // The SDK's own debug log (written only while set up with debugLog).
    virtual void DebugLog(std::string_view text) = 0;

    // The installed SDK: the house network unless Use() installed another (kept by the caller
    // while installed; nullptr puts the house network back).
    static AdSdk& Current();
    static void Use(AdSdk* sdk);
};
