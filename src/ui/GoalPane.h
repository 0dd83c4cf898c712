#pragma once

#include "events/GuideManager.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/tween/TweenHandle.h"

class GameObject;
class RectTransform;
class Text;

// The goal banner at the top of the farm: once a tutorial step's dialogue has ended it slides
// in with the step's goal ("目标：金币累计到10个"); when the tutorial opens the next dialogue the
// goal is ticked off and, a moment later, the banner slides back up out of sight.
class GoalPane : public Component {
public:
    static constexpr const char* kGoalFormat = "目标：{0}";
    static constexpr float kSlideRate = 3.0f;      // the part of the way covered per second
    static constexpr float kTickSeconds = 0.4f;    // the tick's pop, real time
    static constexpr float kFinishSeconds = 1.5f;  // the ticked goal stays this long, real time

    Ref<Text> showText;
    Ref<RectTransform> rect;
    Ref<GameObject> finishMark;

    // The goal of a step; empty for the steps without one (selling and after).
    static LocalText GoalOf(GuideManager::Step step);

    // Ticks off the goal on the effect layer's banner (nothing without one).
    static void Finish();
    // Shows `goal` ("目标：" + goal) and slides the banner in.
    void ToShow(LocalText goal);
    void ToFinish();

    bool isShown() const { return isShow; }

protected:
    void Update() override;

private:
    Coroutine FinishAction();
    void GoalCheck();

    bool isShow = false;
    // The step whose goal is shown, and whether its tick is on its way.
    GuideManager::Step shownStep = GuideManager::Step::UnlockFirstField;
    bool finishing = false;
    CoroutineHandle finishAction;
    TweenHandle tickTweener;
};
