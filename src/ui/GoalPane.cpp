/*
 * Runs the goal banner as a small state machine driven from Update. While isShow is false,
 * GoalCheck waits for the current step's talk to end and then shows that step's goal. Once shown,
 * the goal stays until Finish, or GoalCheck itself, starts the coroutine that ticks it off and
 * then clears isShow. Update slides the banner towards the place isShow asks for, so the other
 * methods set state and leave the movement to it.
 */
#include "ui/GoalPane.h"

#include <algorithm>
#include <utility>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/GamePanel.h"
#include "world/AutoLocalization.h"

LocalText GoalPane::GoalOf(GuideManager::Step step) {
    using Step = GuideManager::Step;
    switch (step) {
        case Step::UnlockFirstField:
            return "解锁第一块土地，并产生收益";
        case Step::GetFirstCoin:
            return "金币累计到10个";
        case Step::UpgradeFirst:
            return "金币累计到60个";
        case Step::UnlockSecondField:
            return "金币累计到200个";
        case Step::Shop: {
            std::string animal;
            FieldGroupManager* group = FieldGroupManager::Instance();
            if (group != nullptr && !group->fieldDataList.empty() &&
                !group->fieldDataList.front().animalList.empty()) {
                // The name comes from the first field's current animal; both lists are checked for
                // entries first, and with either one empty the goal is built with an empty name.
                animal = group->fieldDataList.front().currentAnimal().animalName;
            }
            // The name is wrapped as a LocalText of its own so that it is translated too, not just
            // the sentence around it.
            return LocalText("实现{0}自动生产").With(LocalText(animal));
        }
        case Step::Npc:
            return "解锁第3块土地";
        case Step::Party:
            return "解锁第6块土地";
        default:
            return {};
    }
}

void GoalPane::Finish() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !canvas->effectPanel || !canvas->effectPanel->goalPane) {
        return;
    }
    canvas->effectPanel->goalPane->ToFinish();
}

void GoalPane::ToShow(LocalText goal) {
    if (showText) {
        AutoLocalization::Show(*showText, LocalText(kGoalFormat).With(std::move(goal)));
    }
    isShow = true;
    // Hiding the tick also tells a FinishAction still waiting that its goal has been replaced.
    if (finishMark) {
        finishMark->SetActive(false);
    }
}

void GoalPane::ToFinish() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (finishAction) {
        StopCoroutine(finishAction);
    }
    // A stopped coroutine does not reach its own last line, so the flag is cleared here; left
    // true, it would keep GoalCheck from ticking off later goals.
    finishing = false;
    finishAction = StartCoroutine(FinishAction());
}

Coroutine GoalPane::FinishAction() {
    if (!finishMark) {
        co_return;
    }
    finishing = true;
    finishMark->SetActive(true);
    Transform& tick = finishMark->transform();
    tick.SetLocalScale(glm::vec3(0.0f));
    // Stopping the earlier coroutine does not stop its tween, which would go on scaling the same
    // tick.
    tickTweener.Kill();
    tickTweener =
        Tweens::Scale(tick, glm::vec3(1.0f), kTickSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    while (tickTweener.IsPlaying()) {
        co_await EndOfFrame{};
    }
    // With the 0.4 s pop before it, the ticked goal stays for about 1.9 s before the slide out
    // begins.
    co_await RealSeconds{kFinishSeconds};
    // If ToShow brought a new goal during the wait, the mark is inactive and the banner stays in.
    if (finishMark && finishMark->activeSelf()) {
        isShow = false;
    }
    finishing = false;
}

void GoalPane::Update() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || !canvas->gamePanel ||
        !canvas->gamePanel->gameObject().activeInHierarchy()) {
        return;
    }
    if (rect) {
        const glm::vec2 target = isShow ? glm::vec2(0.0f) : glm::vec2(0.0f, rect->sizeDelta().y);
        const glm::vec2 at = rect->anchoredPosition();
        // At 60 frames a second the step is 3/60, so 5% of the remaining way per frame; the cap
        // keeps a long frame (0.5 s would give 1.5) from overshooting.
        const float step = std::min(1.0f, kSlideRate * Time::deltaTime());
        rect->SetAnchoredPosition(at + (target - at) * step);
    }
    GoalCheck();
}

void GoalPane::GoalCheck() {
    const GuideManager::Step step = GuideManager::CurrentStep();
    GuideManager* guide = GuideManager::Instance();
    GuideManager::GuideUnit* unit = guide != nullptr ? guide->currentGuideUnit() : nullptr;
    // A missing guide or unit counts as talking, so no goal is shown or ticked off from here until
    // there is one.
    const bool talking =
        unit == nullptr || unit->unitStep() == GuideManager::GuideUnitStep::Talking;
    if (isShow) {
        // A goal whose step has passed with no talk to come that would tick it off (the next
        // step's talk was heard before) is ticked off all the same, so the next goal can come.
        if (step != shownStep && !talking && !finishing) {
            ToFinish();
        }
        return;
    }
    if (talking) {
        return;
    }
    // Relies on the order of the Step enum: a step added after SellAnimal gets no goal.
    if (step >= GuideManager::Step::SellAnimal) {
        return;  // no goal from the sale on
    }
    shownStep = step;
    ToShow(GoalOf(step));
}
