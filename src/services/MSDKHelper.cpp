/*
 * Joins the game's buttons and timers to the ad SDK. Awake creates the two ad objects, Start sets
 * the SDK up and requests the first load of each kind, and later calls are passed on to those
 * objects. The end of a reward video comes back through OnRewardSuccess or OnRewardUnSuccess,
 * which raise the events that buttons listen to. Awake must have run first, because the forwarding
 * methods use the ad objects without a null test.
 */
#include "services/MSDKHelper.h"

#include <charconv>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/engine/Log.h"
#include "services/MSDKInterstitialFullScreen.h"
#include "services/MSDKRewardVideo.h"
#include "services/VelmoraConfig.h"

namespace {

// The rest "expressRewardAd show" becomes "[MSDK]...expressRewardAd show".
std::string Line(std::string_view rest) {
    std::string line(MSDKHelper::kLogTag);
    line += "...";
    line += rest;
    return line;
}

// A float in its shortest exact decimal form ("1", "0.5").
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void MSDKHelper::LogInfo(std::string_view rest) {
    Log::Info("", Line(rest));
}

void MSDKHelper::LogError(std::string_view rest) {
    Log::Error("", Line(rest));
}

std::string MSDKHelper::RewardDetailsLine(const RewardDetails& d) {
    return "InterstitialFullAd OnRewardVerify, rewardName : " + d.rewardName +
           ", rewardAmount : " + std::to_string(d.rewardAmount) + ", tradeId : " + d.tradeId +
           ", verify : " + Flag(d.verify) + ", serverVerify : " + Flag(d.serverVerify) +
           ", adnName : " + d.adnName + ", reason : " + std::to_string(d.reason) +
           ", errorCode : " + std::to_string(d.errorCode) + ", errorMsg : " + d.errorMsg +
           ", rewardType : " + std::to_string(d.rewardType) +
           ", rewardPropose : " + FloatText(d.rewardPropose);
}

std::string MSDKHelper::ShownLine(const ShownAdInfo& info) {
    return ", ecpm:" + info.preEcpm + ",  ritID:" + info.ritId + ",  adnName:" + info.adnName;
}

void MSDKHelper::Awake() {
    // Every new facade (each load of the farm scene) takes over.
    instance_ = this;
    // Both must be owned by a shared_ptr: they hand weak_from_this() to their SDK callbacks, and
    // without shared ownership that pointer would be empty and the callbacks could report nothing
    // back.
    rewardVideo = std::make_shared<MSDKRewardVideo>();
    interstitialFullScreen = std::make_shared<MSDKInterstitialFullScreen>();
}

void MSDKHelper::Start() {
    Init();
}

void MSDKHelper::OnDestroy() {
    // A newer facade may have taken over before this one is destroyed; clearing without the test
    // would drop the live one.
    if (instance_.Get() == this) {
        instance_.Reset();
    }
}

void MSDKHelper::SetupMSDK() {
    AdSdkConfig config;
    config.appId = VelmoraConfig::MSDKAppID();
    config.appName = kAppName;
    config.debugLog = true;
    AdSdk::Current().Setup(config);
    std::string line(kLogTag);
    line += "初始化";
    line += kSdkName;
    Log::Error("", line);
}

void MSDKHelper::Init() {
    // Setup goes before the loads, since they use the same SDK object that it configures.
    SetupMSDK();
    LoadRewardAD();
    LoadInterstitalFullAd();
}

void MSDKHelper::LoadRewardAD() {
    rewardVideo->LoadRewardAd();
}

void MSDKHelper::ShowRewardAD() {
    rewardVideo->ShowRewardAd();
}

void MSDKHelper::LoadInterstitalFullAd() {
    interstitialFullScreen->LoadInterstitalFullAd();
}

void MSDKHelper::ShowInterstitalFullAd() {
    interstitialFullScreen->ShowInterstitalFullAd();
}

bool MSDKHelper::IsRewardLoaded() const {
    return rewardVideo->IsRewardLoaded();
}

// Called by the reward video's listener at the close, with OnRewardUnSuccess as its counterpart;
// one close raises one of the two events.
void MSDKHelper::OnRewardSuccess() {
    onRewordSuccess.Invoke();
}

void MSDKHelper::OnRewardUnSuccess() {
    onRewordUnSuccess.Invoke();
}

void MSDKHelper::ShowFullScreenAD() {
    if (MSDKHelper* helper = Instance()) {
        helper->ShowInterstitalFullAd();
    }
}
