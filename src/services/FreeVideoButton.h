#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/InvokeHandle.h"
#include "platform/engine/ui/UIEvent.h"
#include "services/RewardSuccessEvent.h"

class MSDKHelper;

// Behind every button that offers a reward for watching a video. Pressing it shows a reward
// video through the ad facade (or says the video is still being prepared); when the facade
// reports the reward earned the button fires its reward actions, when not earned it tells the
// player so. It hears the outcome of every reward video shown while it is enabled, not only of
// those it asked for.
class FreeVideoButton : public Component {
public:
    static constexpr const char* kNotReadyText = "视频正在准备中...先休息一下吧";
    static constexpr const char* kNotEarnedText = "视频未全部播放完成，无法获取奖励，请重新尝试";
    static constexpr const char* kOkText = "确定";
    static constexpr float kSubscribeDelay = 0.1f;

    // The reward: what the screen carrying the button adds.
    RewardSuccessEvent rewardSuccessEvent;
    // Gives the reward at once, without any ad (a development build's button).
    bool isDebug = false;

    // The press handler, bound to the button's click.
    void VideoButton();

    // Subscribed to the facade's outcome events now.
    bool subscribed() const { return successId_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddEvent();
    void RewordSuccess();
    void RewordUnSuccess();

    Ref<MSDKHelper> facade_;
    UIEvent::Id successId_ = 0;
    UIEvent::Id unSuccessId_ = 0;
    InvokeHandle pendingAdd_;
};
