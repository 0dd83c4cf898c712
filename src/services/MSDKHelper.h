#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/UIEvent.h"

class MSDKInterstitialFullScreen;
class MSDKRewardVideo;
struct RewardDetails;
struct ShownAdInfo;

// The game's ad facade, placed once in the farm scene: sets the ad SDK up at its first frame,
// keeps one reward video and one interstitial loaded, shows them on request and turns the end
// of every reward video into one of two events, reward earned or not.
class MSDKHelper : public Component {
public:
    // The ad log tag every line of the ads starts with.
    static constexpr std::string_view kLogTag = "[MSDK]";
    static constexpr std::string_view kSdkName = "MSDK";
    // The requests' values.
    static constexpr const char* kAppName = "Velmora";
    static constexpr const char* kRewardName = "金币";
    static constexpr int kRewardAmount = 3;
    static constexpr const char* kUserId = "user123";
    static constexpr const char* kScenarioId = "6746004378";
    static constexpr int kInterstitialWidth = 414;
    static constexpr int kInterstitialHeight = 300;

    // Raised when a reward video closes after its reward was verified / without it.
    UIEvent onRewordSuccess;
    UIEvent onRewordUnSuccess;

    std::shared_ptr<MSDKRewardVideo> rewardVideo;
    std::shared_ptr<MSDKInterstitialFullScreen> interstitialFullScreen;

    // The live facade, or nullptr.
    static MSDKHelper* Instance() { return instance_.Get(); }

    void SetupMSDK();
    void Init();
    void LoadRewardAD();
    void ShowRewardAD();
    void LoadInterstitalFullAd();
    void ShowInterstitalFullAd();
    bool IsRewardLoaded() const;
    void OnRewardSuccess();
    void OnRewardUnSuccess();
    // Shows the live facade's interstitial; nothing without one.
    static void ShowFullScreenAD();

    // The ads' log lines: the tag, "...", the rest.
    static void LogInfo(std::string_view rest);
    static void LogError(std::string_view rest);
    // The line that says what the SDK reported about a reward (reward video and interstitial).
    static std::string RewardDetailsLine(const RewardDetails& details);
    // The line that says what was shown: pre-eCPM, placement at the network, network.
    static std::string ShownLine(const ShownAdInfo& info);
    static const char* Flag(bool value) { return value ? "True" : "False"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<MSDKHelper> instance_;
};
