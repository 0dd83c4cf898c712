#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/UIEvent.h"

class GameObject;
class Text;
class TimeManager;
class UIView;

// The welcome-back summary: when the clock credits time away (at start, or coming back to the
// game) of at least a minute that earned something, a popup on the shared canvas says how long
// the player was away and what the fields earned meanwhile, in mark notation. It reads what the
// clock credited and changes nothing of it. It waits until the privacy notice, the start
// screen, a message box, any ad and any other reward-video offer (the visitor dialogue's) are
// gone, and shows once per return (credits that come
// while it waits or shows are added to it). One button closes it; while a reward video is
// ready a second one doubles the earnings by watching it (the reward-video button's verified
// reward pays the same amount again into the wallet).
//
// It also says what the open fields that do not produce on their own would have paid with
// automatic production (they hold one period's coins, however long the player was away), and
// then comes also for such a return alone; once it closes the helper points at that automatic
// production first.
//
// The component sits on an always active holder; `popup` is the part that is shown.
class WelcomeBackPanel : public SingletonComponent<WelcomeBackPanel> {
public:
    static constexpr int kMinSeconds = 60;

    Ref<GameObject> popup;  // active while shown
    Ref<UIView> view;       // on the popup
    Ref<Text> awayText;
    Ref<Text> coinText;
    Ref<GameObject> doubleButton;  // carries the reward-video button whose reward is DoubleReward
    Ref<GameObject> missedLine;    // shown when automatic production would have paid more
    Ref<Text> missedText;

    bool IsShown() const;
    // A summary waits to be shown.
    bool pending() const { return pendingSeconds_ > 0; }
    // What the summary on screen (or the last one) told.
    int shownSeconds() const { return shownSeconds_; }
    const std::string& shownCoins() const { return shownCoins_; }
    const std::string& shownMissed() const { return shownMissed_; }

    // What `seconds` away would have paid the open fields that do not produce on their own,
    // had they produced automatically (a decimal string).
    static std::string MissedCoins(int seconds);

    // The close button.
    void CloseButton();
    // The double button's reward: the earnings once more, into the wallet; then it closes.
    void DoubleReward();

    // Writes its texts for the time away and the coins shown.
    void Reflash();

    static constexpr const char* kAwayFormat = "你离开了{0}";
    static constexpr const char* kDoubledTip = "收益翻倍：金币 +{0}";
    // "1小时5分钟" ("1 h 5 min" in English) and the like: days, hours and minutes away, the
    // two largest that apply, at least one minute; as the player reads it, and in the current
    // language.
    static LocalText AwayTime(int seconds);
    static std::string AwayText(int seconds);
    // "你离开了1小时5分钟" ("You were away for 1 h 5 min").
    static LocalText AwayLine(int seconds);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCredit();
    static bool CanShow();
    static bool RewardReady();
    void Show();

    Ref<TimeManager> clock_;
    UIEvent::Id listener_ = 0;
    int pendingSeconds_ = 0;
    std::string pendingCoins_ = "0";
    std::string pendingMissed_ = "0";
    int shownSeconds_ = 0;
    std::string shownCoins_ = "0";
    std::string shownMissed_ = "0";
    bool doubled_ = false;
};
