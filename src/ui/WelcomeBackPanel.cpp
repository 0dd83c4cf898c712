/*
 * Collects credits for time away and tells them in one popup. OnCredit, called through the clock's
 * event, adds a credit to the pending figures, or to the shown ones while a summary not yet
 * doubled is up. Update waits for a moment when CanShow agrees, and Show then moves pending to
 * shown and clears pending, so that no credit is told twice. DoubleReward pays shownCoins_ again
 * and closes; doubled_ bars a second payment until the next Show.
 */
#include "ui/WelcomeBackPanel.h"

#include <utility>
#include <vector>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/PlayerDataManager.h"
#include "economy/TimeManager.h"
#include "events/GuideHintManager.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "services/FreeVideoButton.h"
#include "services/MSDKHelper.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/StartPanel.h"
#include "ui/UIFeedback.h"
#include "world/AutoLocalization.h"

namespace {

bool Active(const GameObject* go) {
    return go != nullptr && go->activeInHierarchy();
}

}  // namespace

// Smaller units are cut off, not rounded: 90061 s (1 day, 1 hour, 1 minute) gives days and hours,
// 86700 s (1 day, 5 minutes) just the day, and 3900 s 1 hour 5 minutes. Negative input counts as
// 0, which reads as 1 minute.
LocalText WelcomeBackPanel::AwayTime(int seconds) {
    const long long s = seconds < 0 ? 0 : seconds;
    const long long days = s / 86400;
    const long long hours = s % 86400 / 3600;
    const long long minutes = s % 3600 / 60;
    if (days > 0 && hours > 0) {
        return LocalText("{0}天{1}小时")
            .WithFigure(std::to_string(days))
            .WithFigure(std::to_string(hours));
    }
    if (days > 0) {
        return LocalText("{0}天").WithFigure(std::to_string(days));
    }
    if (hours > 0 && minutes > 0) {
        return LocalText("{0}小时{1}分钟")
            .WithFigure(std::to_string(hours))
            .WithFigure(std::to_string(minutes));
    }
    if (hours > 0) {
        return LocalText("{0}小时").WithFigure(std::to_string(hours));
    }
    return LocalText("{0}分钟").WithFigure(std::to_string(minutes < 1 ? 1 : minutes));
}

std::string WelcomeBackPanel::AwayText(int seconds) {
    return AwayTime(seconds).Resolve();
}

// The time goes in as a LocalText, not as resolved text, so that it can be translated together
// with the sentence.
LocalText WelcomeBackPanel::AwayLine(int seconds) {
    return LocalText(kAwayFormat).With(AwayTime(seconds));
}

void WelcomeBackPanel::Start() {
    if (TimeManager* clock = TimeManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from this same clock; the Ref is tested there since
        // the clock may go first.
        clock_ = clock;
        const Ref<WelcomeBackPanel> self(*this);
        listener_ = clock->onTimeCredit.AddListener([self] {
            if (self) {
                self->OnCredit();
            }
        });
    }
    if (popup && !IsShown()) {
        popup->SetActive(false);
    }
}

void WelcomeBackPanel::OnDestroy() {
    if (clock_ && listener_ != 0) {
        clock_->onTimeCredit.RemoveListener(listener_);
    }
    listener_ = 0;
    SingletonComponent::OnDestroy();
}

// Adds up the speeds first and multiplies once: two such fields at 5 and 7 coins a second over 60
// s give "720". Speeds come in mark notation and are turned into plain digits before adding.
// Fields are judged as they stand at the call, not as they were during the absence.
std::string WelcomeBackPanel::MissedCoins(int seconds) {
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (group == nullptr || seconds <= 0) {
        return "0";
    }
    std::string perSecond = "0";
    for (FieldData& field : group->fieldDataList) {
        if (field.IsOpen() && !field.IsAutoProduce()) {
            perSecond = StringMath::GetStringAdd(
                perSecond, StringMathShow::MarkToNumberString(field.autoProduceSpeedMarkNumber()));
        }
    }
    return StringMath::GetStringMultiply(perSecond, std::to_string(seconds));
}

void WelcomeBackPanel::OnCredit() {
    if (!clock_) {
        return;
    }
    const TimeManager::Credit& credit = clock_->lastCredit;
    if (credit.seconds < kMinSeconds) {
        return;  // a short break: nothing to tell
    }
    const std::string missed = MissedCoins(credit.seconds);
    if (credit.coins == "0" && missed == "0") {
        return;  // nothing earned, nothing missed
    }
    // After doubling, the sum has been paid and must not grow, so a new credit falls through to
    // the pending figures and gets its own summary. The same happens while the popup is hiding, as
    // IsShown is then false.
    if (IsShown() && !doubled_) {
        // Away again while the summary is up: it tells the whole time.
        shownSeconds_ += credit.seconds;
        shownCoins_ = StringMath::GetStringAdd(shownCoins_, credit.coins);
        shownMissed_ = StringMath::GetStringAdd(shownMissed_, missed);
        Reflash();
        return;
    }
    pendingSeconds_ += credit.seconds;
    pendingCoins_ = StringMath::GetStringAdd(pendingCoins_, credit.coins);
    pendingMissed_ = StringMath::GetStringAdd(pendingMissed_, missed);
}

// A popup still playing its hide animation counts as closed, so a second press on the close button
// does nothing.
bool WelcomeBackPanel::IsShown() const {
    return Active(popup.Get()) && !(view && view->IsHideAnimationRunning());
}

bool WelcomeBackPanel::CanShow() {
    if (Input::overlay()) {
        return false;  // an ad is on screen
    }
    if (const PublicCanvas* shared = PublicCanvas::Instance()) {
        if ((shared->privacePanel && Active(&shared->privacePanel->gameObject())) ||
            (shared->popUpPanel && Active(&shared->popUpPanel->gameObject()))) {
            return false;
        }
    }
    if (const GameCanvas* canvas = GameCanvas::Instance()) {
        if (canvas->startPanel && Active(&canvas->startPanel->gameObject())) {
            return false;
        }
        // With a canvas, the game panel must be there and active; with no canvas at all, this part
        // bars nothing.
        if (!canvas->gamePanel || !Active(&canvas->gamePanel->gameObject())) {
            return false;
        }
        if (canvas->effectPanel && canvas->effectPanel->changeScenePane &&
            Active(&canvas->effectPanel->changeScenePane->gameObject())) {
            return false;  // a new farm is being laid out
        }
    }
    // Another reward-video button on screen would hear the summary's video as well and give its
    // own reward for it (the visitor dialogue's invitation): the summary waits for it. Last, as
    // it walks the scene (only while a summary waits to be shown).
    static std::vector<FreeVideoButton*> videoButtons;  // reused: no allocation once grown
    if (const WelcomeBackPanel* self = Instance()) {
        videoButtons.clear();
        self->scene().FindObjectsOfType(videoButtons);
        for (const FreeVideoButton* button : videoButtons) {
            // The summary's own double button is let through, since it is a reward-video button
            // too.
            if (button->gameObject().activeInHierarchy() &&
                !(self->doubleButton && &button->gameObject() == self->doubleButton.Get())) {
                return false;
            }
        }
    }
    return true;
}

bool WelcomeBackPanel::RewardReady() {
    const MSDKHelper* ads = MSDKHelper::Instance();
    return ads != nullptr && ads->IsRewardLoaded();
}

void WelcomeBackPanel::Update() {
    // Tests the popup itself, not IsShown: during the hide animation IsShown is already false, and
    // a new summary must wait until the popup is really off.
    if (pending() && !Active(popup.Get()) && CanShow()) {
        Show();
    }
    // The double button appears once a video is ready, and then stays while the summary is up:
    // it must still hear the outcome of the video it started.
    if (IsShown() && doubleButton && !doubleButton->activeSelf() && !doubled_ &&
        shownCoins_ != "0" && RewardReady()) {
        doubleButton->SetActive(true);
    }
}

void WelcomeBackPanel::Show() {
    shownSeconds_ = pendingSeconds_;
    shownCoins_ = pendingCoins_;
    shownMissed_ = pendingMissed_;
    // Emptied so that pending() turns false; otherwise Update would show the same summary again
    // after it closes.
    pendingSeconds_ = 0;
    pendingCoins_ = "0";
    pendingMissed_ = "0";
    doubled_ = false;
    // The texts are written first, so that the popup does not appear with the figures of the
    // previous summary.
    Reflash();
    if (doubleButton) {
        doubleButton->SetActive(shownCoins_ != "0" && RewardReady());  // nothing to double
    }
    if (view) {
        view->Show(true);
    } else if (popup) {
        popup->SetActive(true);
    }
}

void WelcomeBackPanel::Reflash() {
    if (awayText) {
        AutoLocalization::Show(*awayText, AwayLine(shownSeconds_));
    }
    if (coinText) {
        coinText->SetText(AmountText::Show(shownCoins_));
    }
    if (missedLine) {
        missedLine->SetActive(shownMissed_ != "0");
    }
    if (missedText) {
        missedText->SetText("+" + AmountText::Show(shownMissed_));
    }
}

void WelcomeBackPanel::CloseButton() {
    if (!IsShown()) {
        return;
    }
    if (shownMissed_ != "0") {
        GuideHintManager::AfterAway();  // the helper points at the automatic production
    }
    if (view) {
        view->Hide(true);
    } else if (popup) {
        popup->SetActive(false);
    }
}

void WelcomeBackPanel::DoubleReward() {
    if (!IsShown() || doubled_) {
        return;
    }
    // Set before paying, so that a repeated call stops at the check above. If the summary merged
    // two credits of 200 and 300 coins, all 500 are paid again.
    doubled_ = true;
    PlayerDataManager::AddCoin(shownCoins_);
    UIFeedback::ShowTip(LocalText(kDoubledTip).WithFigure(AmountText::Show(shownCoins_)), 3.0f);
    CloseButton();
}
