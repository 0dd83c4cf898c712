/*
 * Asks for a reward video on a press and learns the outcome later, through events instead of a
 * return value. Enabling attaches two listeners to the ad facade, at once or after a short delay,
 * and disabling detaches them. A success id of 0 means not subscribed, and the stored facade is
 * the one that holds the listeners.
 */
#include "services/FreeVideoButton.h"

#include "services/MSDKHelper.h"
#include "ui/PopUpPanel.h"

void FreeVideoButton::VideoButton() {
    if (isDebug) {
        rewardSuccessEvent.Invoke();
        return;
    }
    MSDKHelper* helper = MSDKHelper::Instance();
    if (helper == nullptr || !helper->IsRewardLoaded()) {
        PopUpPanel::Show(kNotReadyText, {}, kOkText);
        return;
    }
    helper->ShowRewardAD();
}

void FreeVideoButton::RewordSuccess() {
    rewardSuccessEvent.Invoke();
}

void FreeVideoButton::RewordUnSuccess() {
    PopUpPanel::Show(kNotEarnedText, {}, kOkText);
}

void FreeVideoButton::OnEnable() {
    if (MSDKHelper::Instance() != nullptr) {
        AddEvent();
    } else {
        // The facade may awake after this button in the same scene build.
        CancelInvoke(pendingAdd_);
        pendingAdd_ = Invoke(
            [self = Ref<FreeVideoButton>(this)] {
                if (self) {
                    self->AddEvent();
                }
            },
            kSubscribeDelay);
    }
}

void FreeVideoButton::OnDisable() {
    CancelInvoke(pendingAdd_);
    // Detaches from the facade the ids came from, not from the current instance, which a newer
    // facade may have replaced. Zeroing the ids afterwards lets the next enabling subscribe again.
    if (MSDKHelper* helper = facade_.Get()) {
        helper->onRewordSuccess.RemoveListener(successId_);
        helper->onRewordUnSuccess.RemoveListener(unSuccessId_);
    }
    facade_.Reset();
    successId_ = 0;
    unSuccessId_ = 0;
}

void FreeVideoButton::AddEvent() {
    MSDKHelper* helper = MSDKHelper::Instance();
    // Once per enabling: a second subscription would fire the reward twice.
    if (!isActiveAndEnabled() || helper == nullptr || successId_ != 0) {
        return;
    }
    const Ref<FreeVideoButton> self(this);
    successId_ = helper->onRewordSuccess.AddListener([self] {
        if (self) {
            self->RewordSuccess();
        }
    });
    unSuccessId_ = helper->onRewordUnSuccess.AddListener([self] {
        if (self) {
            self->RewordUnSuccess();
        }
    });
    facade_ = helper;
}
