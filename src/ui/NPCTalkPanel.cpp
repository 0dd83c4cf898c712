/*
 * Runs the dialogue with one visitor. Show stores the visitor, makes the game canvas transparent,
 * aims the camera and starts the Talk coroutine, which types the line and then reveals the tip box
 * and, for a talking visitor, the video button. Meanwhile Update keeps the bubble over the
 * visitor, rewrites the tip and turns a press into touchScreen, the flag Talk polls to end the
 * typing early. Hide gives back the canvas and the camera; Close and ToBuff both go through it and
 * differ in what becomes of the visitor.
 */
#include "ui/NPCTalkPanel.h"

#include <utility>

#include <glm/common.hpp>

#include "core/GameTool.h"
#include "platform/engine/Input.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITweens.h"
#include "platform/engine/ui/UIView.h"
#include "platform/engine/world/Camera.h"
#include "services/AnalyticsHelper.h"
#include "services/FreeVideoButton.h"
#include "ui/GameCanvas.h"
#include "ui/UIFeedback.h"
#include "visitors/NPCBuffGroupManager.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "world/AutoLocalization.h"
#include "world/CameraController.h"

void NPCTalkPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void NPCTalkPanel::Show(NPCController& npc) {
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->SetAlpha(0.0f);
    }
    gameObject().SetActive(true);
    if (uiView != nullptr) {
        uiView->Show(true);
    }
    npcController = npc;
    if (CameraController* camera = CameraController::Instance()) {
        camera->SetNPCTarget(npc.transform());
    }
    // Must come before Talk starts: TalkText picks the line by state and has none for Walk. A
    // guest in Buff keeps its state and speaks its post line.
    if (npc.currentState == NPCController::NPCState::Walk) {
        npc.SetState(NPCController::NPCState::Talk);
    }
    // Two talks at once would share touchScreen, the tweener and the text, so the earlier one is
    // stopped first.
    if (talkAction) {
        StopCoroutine(talkAction);
    }
    talkAction = StartCoroutine(Talk());
}

// The box is whatever object tipText sits under, so moving the text in the hierarchy changes what
// Talk hides and shows.
GameObject* NPCTalkPanel::TipBox() const {
    if (!tipText) {
        return nullptr;
    }
    Transform* parent = tipText->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

std::string NPCTalkPanel::GetRandomTalk() const {
    return TalkText().Resolve();
}

LocalText NPCTalkPanel::TalkText() const {
    NPCController* npc = npcController.Get();
    if (npc == nullptr || !npc->exteriorController) {
        return {};
    }
    switch (npc->currentState) {
        case NPCController::NPCState::Talk:
            return npc->exteriorController->walkTalkText();
        case NPCController::NPCState::Buff:
            return npc->exteriorController->buffTalkText();
        default:
            return {};
    }
}

Coroutine NPCTalkPanel::Talk() {
    if (GameObject* box = TipBox()) {
        box->SetActive(false);
    }
    if (videoButton) {
        videoButton->gameObject().SetActive(false);
    }
    touchScreen = false;
    lineShown_ = false;
    // Makes the next Update write the tip afresh, even if the new visitor's figures equal the last
    // ones.
    tipState_ = -1;
    // Stopping the coroutine does not stop its tween, which could go on typing the old line into
    // the text cleared below.
    talkTweener.Pause();
    if (talkText) {
        AutoLocalization::Show(*talkText, LocalText());
    }
    while (uiView != nullptr && uiView->IsShowAnimationRunning()) {
        co_await EndOfFrame{};
    }
    // Taken once, so the typed text and the full text shown at the end are the same line. A
    // Chinese line of 25 characters gives t = 2.5 s; an empty one gives 0 and skips the waiting
    // loop.
    const LocalText line = TalkText();
    // As long as the Chinese line takes, whatever the language: the English runs longer.
    float t = static_cast<float>(RichText::CodePointCount(line.ResolveIn(Localization::kChinese))) /
              kCharsPerSecond;
    if (talkText) {
        talkTweener.Kill();
        talkTweener = UITweens::Typewriter(*talkText, line.Resolve(), t).SetEase(Ease::Linear);
    }
    // Counts on unscaled time, so a changed time scale does not alter the wait. A press during the
    // opening animation has already set touchScreen through Update, and the loop then ends before
    // it begins.
    while (t > 0.0f && !touchScreen) {
        t -= Time::unscaledDeltaTime();
        co_await EndOfFrame{};
    }
    touchScreen = false;
    // After a touch the tween is still under way and would write a partial line over the full one,
    // so it goes first.
    talkTweener.Kill();
    if (talkText) {
        AutoLocalization::Show(*talkText, line);
    }
    lineShown_ = true;
    // Looked up only now, because the visitor may have gone or changed state during the waits
    // above. The video offer is for a talking visitor; a guest in Buff gets the tip box alone.
    NPCController* npc = npcController.Get();
    if (videoButton && npc != nullptr && npc->currentState == NPCController::NPCState::Talk) {
        videoButton->gameObject().SetActive(true);
    }
    if (GameObject* box = TipBox()) {
        box->SetActive(true);
    }
}

void NPCTalkPanel::Update() {
    NPCController* npc = npcController.Get();
    // With the visitor gone, Hide still has to give back the canvas and the camera. Switching the
    // object off then keeps this branch from running every frame.
    if (npc == nullptr) {
        Hide();
        gameObject().SetActive(false);
        return;
    }
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && talkBubble) {
        PlaceBubble(*npc, *canvas);
    }
    NPCBuffGroupManager* posts = NPCBuffGroupManager::Instance();
    const int guests = posts != nullptr ? posts->npcCount : 0;
    const bool guest = npc->currentState == NPCController::NPCState::Buff;
    if (tipText && (guest || npc->currentState == NPCController::NPCState::Talk)) {
        // Stays 0 for a talking visitor, whose tip shows no time, so that tip is rewritten only
        // for a new state or guest count.
        const std::int64_t left = guest && posts != nullptr ? posts->LeftSeconds() : 0;
        const int state = static_cast<int>(npc->currentState);
        // Written when it changes (once a second while a guest's time counts down).
        if (state != tipState_ || guests != tipGuests_ || left != tipSeconds_) {
            tipState_ = state;
            tipGuests_ = guests;
            tipSeconds_ = left;
            LocalText tip =
                LocalText(guest ? kBuffTip : kTalkTip).WithFigure(std::to_string(guests));
            if (guest) {
                tip.With(GameTool::TimeText(static_cast<float>(left)));
            }
            AutoLocalization::Show(*tipText, std::move(tip));
        }
    }
    if (Input::GetMouseButtonDown(0)) {
        touchScreen = true;
    }
}

void NPCTalkPanel::PlaceBubble(const NPCController& npc, const GameCanvas& canvas) {
    // Over the middle of the top of the figure as the camera draws it.
    glm::vec2 at = canvas.WorldToUIPoint(npc.transform().position());
    // The point from the visitor's own position stays in use when there is no camera or canvas, or
    // when ScreenBounds returns false.
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    if (const Camera* camera = GameCanvas::WorldCamera();
        camera != nullptr && canvas.canvas != nullptr && npc.ScreenBounds(*camera, min, max)) {
        canvas.canvas->rectTransform().ScreenPointToLocalPoint({(min.x + max.x) * 0.5f, max.y},
                                                               canvas.canvas->camera(), at);
    }
    if (canvas.canvas != nullptr) {
        // The bubble's rectangle around its pivot, kept inside the canvas (centred on it).
        const glm::vec2 size = talkBubble->sizeDelta();
        const glm::vec2 half = canvas.canvas->size() * 0.5f - kBubbleScreenMargin;
        const glm::vec2 lo = at - talkBubble->pivot() * size;
        const glm::vec2 hi = lo + size;
        // At most one correction per axis is non-zero while the bubble fits. On a canvas 1000
        // wide, half is 500 - 24 = 476; a bubble 300 wide with pivot 0.5 at x = 400 spans 250 to
        // 550, so it moves left by 74 to x = 326 and its right edge lands on 476.
        at += glm::max(-half - lo, glm::vec2(0.0f)) - glm::max(hi - half, glm::vec2(0.0f));
    }
    talkBubble->SetAnchoredPosition(at);
}

// Leaves the visitor's state alone; what happens to the visitor is up to the caller.
void NPCTalkPanel::Hide() {
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->SetAlpha(1.0f);
    }
    if (uiView != nullptr) {
        uiView->Hide(true);
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->SetNormal();
    }
}

void NPCTalkPanel::Close() {
    Hide();
    NPCController* npc = npcController.Get();
    // Undoes the change Show made. A guest in Buff was not stopped for the talk and keeps its
    // state.
    if (npc != nullptr && npc->currentState == NPCController::NPCState::Talk) {
        npc->SetState(NPCController::NPCState::Walk);
    }
    UIFeedback::PlaySound("按钮");
}

void NPCTalkPanel::ToBuff() {
    if (NPCBuffGroupManager* posts = NPCBuffGroupManager::Instance()) {
        posts->SetNPCToRandomPoint(npcController.Get());
    }
    Hide();
    AnalyticsHelper::EventCountAdd("VideoNPC");
    UIFeedback::ShowTip(kInvitedTip, 3.0f);
}
