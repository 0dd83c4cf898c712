/*
 * Builds the welcome-back popup as a tree under the shared canvas and hands its changeable parts
 * to a WelcomeBackPanel. The panel sits on a holder, and everything visible hangs from a popup
 * child that can be switched off on its own. Control comes back through callbacks: the close
 * button and the back key call CloseButton, and the video button's reward event calls
 * DoubleReward.
 */
#include "scene/WelcomeBackLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "services/FreeVideoButton.h"
#include "ui/BackKeyTarget.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/UIFeedback.h"
#include "ui/WelcomeBackPanel.h"

using glm::vec2;

namespace {

constexpr Color kEarned{0.85f, 0.5f, 0.05f, 1.0f};  // the coins, gold that reads on cream

}  // namespace

WelcomeBackPanel* WelcomeBackLayout::Build(Scene& scene) {
    PublicCanvas* shared = scene.FindObjectOfType<PublicCanvas>(true);
    if (shared == nullptr) {
        return nullptr;
    }
    RectTransform& holder = Stretch(scene, "WelcomeBackPanel", shared->transform());
    // Without a privacy panel to stand next to, the holder keeps the sibling place it got on
    // creation.
    if (shared->privacePanel) {
        holder.transform().SetSiblingIndex(shared->privacePanel->transform().GetSiblingIndex() + 1);
    }
    WelcomeBackPanel& panel = holder.gameObject().AddComponent<WelcomeBackPanel>();

    RectTransform& popup = Stretch(scene, kPopup, holder.transform());
    AddImage(popup, "", true, kDim);  // takes the pointer: nothing under it is pressed
    popup.gameObject().AddComponent<CanvasGroup>();
    UIView& view = popup.gameObject().AddComponent<UIView>();
    view.scale = false;  // the dim fades in; the box stays put
    panel.popup = popup.gameObject();
    panel.view = view;

    RectTransform& box = Rect(scene, "pane", popup.transform(), vec2(0.5f), {0, 40}, {880, 1060});
    AddSliced(box, "ui_panel", kPanelBorder, true);
    Transform& b = box.transform();
    // Fixed wording goes through Localised. The away, coin and missed texts don't: they start as
    // "" or "0" and are handed to the panel instead.
    Localised(
        Label(scene, "titleText", b, vec2(0.5f), {0, 440}, {780, 100}, "欢迎回来", 72, kPopupInk));
    panel.awayText = Label(scene, kAwayText, b, vec2(0.5f), {0, 320}, {780, 70}, "", 46, kPopupInk);
    Localised(Label(scene, "earnedLabel", b, vec2(0.5f), {0, 230}, {780, 60},
                    "农场在这段时间里赚了", 42, kPopupInk));
    Icon(scene, "coinIcon", b, vec2(0.5f), {-170, 120}, {120, 120}, "icon_coin");
    Text& amount = Label(scene, kCoinText, b, vec2(0.5f), {-90, 120}, {400, 120}, "0", 84, kEarned,
                         Text::Alignment::MiddleLeft);
    // With the pivot on its left edge the number starts at x = -90 and grows rightwards, clear of
    // the coin, whose right edge is at -170 + 60 = -110.
    amount.rectTransform().SetPivot({0.0f, 0.5f});
    panel.coinText = amount;
    Localised(Label(scene, "waitingLabel", b, vec2(0.5f), {0, 20}, {780, 60},
                    "金币正在田里等你收取", 40, kPopupInk));
    // What automatic production of the fields without it would have paid meanwhile.
    RectTransform& missed = Rect(scene, kMissedLine, b, vec2(0.5f), {0, -100}, {780, 120});
    AddSliced(missed, "ui_strip", kStripBorder);
    // The caption spans x from -360 to 140 and the number from 140 to 360, so they meet without
    // overlapping; widening one means moving the other.
    Localised(Label(scene, "missedLabel", missed.transform(), vec2(0.5f), {-110, 0}, {500, 90},
                    "有自动生产的话，还能多赚", 38, kLight));
    panel.missedText = Label(scene, kMissedText, missed.transform(), vec2(0.5f), {250, 0},
                             {220, 90}, "0", 48, kGold);
    missed.gameObject().SetActive(false);
    panel.missedLine = missed.gameObject();

    // The callbacks outlive this function, so they copy this Ref and test it on each call.
    const Ref<WelcomeBackPanel> self(panel);
    Button& close = MakeButton(scene, kCloseButton, b, vec2(0.5f), {0, -265}, {380, 130},
                               "ui_button_green", "收下", 54);
    close.onClick.AddListener([self] {
        if (self) {
            self->CloseButton();
        }
        UIFeedback::PlaySound("按钮");
    });

    // Shown while a reward video is ready: the same verified reward as the game's other video
    // buttons, paying the earnings once more.
    Button& twice =
        MakeButton(scene, kDoubleButton, b, vec2(0.5f), {0, -415}, {560, 140}, "ui_button_orange");
    Icon(scene, "icon", twice.transform(), vec2(0.5f), {-190, 6}, {90, 90}, "icon_video");
    Localised(Label(scene, "caption", twice.transform(), vec2(0.5f), {40, 6}, {420, 100},
                    "看视频 收益翻倍", 50, kLight));
    FreeVideoButton& video = twice.gameObject().AddComponent<FreeVideoButton>();
    // The press below only calls VideoButton; the doubling hangs on this event, so a press alone
    // pays nothing here.
    video.rewardSuccessEvent.AddListener([self] {
        if (self) {
            self->DoubleReward();
        }
    });
    twice.onClick.AddListener([ref = Ref<FreeVideoButton>(video)] {
        if (ref) {
            ref->VideoButton();
        }
        UIFeedback::PlaySound("按钮");
    });
    twice.gameObject().SetActive(false);
    panel.doubleButton = twice.gameObject();

    // The back key takes the same way out as the close button, but without the click sound.
    BackKeyTarget& back = popup.gameObject().AddComponent<BackKeyTarget>();
    back.view = view;
    back.onBack = [self] {
        if (self) {
            self->CloseButton();
        }
    };
    // Only the popup is switched off. The holder with the panel component is left active, and the
    // panel has the popup reference to show it with.
    popup.gameObject().SetActive(false);
    return &panel;
}
