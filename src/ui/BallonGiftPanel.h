#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class FreeVideoButton;
class UIView;

// The gift balloon's offer, opened by a tap on its gift box: a party for a watched reward video.
// While it is open the game canvas fades out and the camera turns to the balloon.
class BallonGiftPanel : public Component {
public:
    static constexpr const char* kPartyTip = "狂欢时间开始,所有未获得收益翻倍";

    UIView* uiView = nullptr;
    Ref<FreeVideoButton> videoButton;

    // Opens the offer; nothing when it is open already.
    void Show();
    void Hide();
    // The close control.
    void Close();
    // The reward video was watched: the party starts.
    void GiftParty();

protected:
    void Awake() override;
};
