/*
 * Builds the gift balloon's offer and connects its two outcomes, closing it or starting a party. A
 * tap on the party button goes to the FreeVideoButton on the same object, and only that
 * component's reward event calls GiftParty, so the tap alone starts no party. The panel comes back
 * to the caller complete but switched off.
 */
#include "scene/BallonGiftPanelLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "services/FreeVideoButton.h"
#include "ui/BackKeyTarget.h"
#include "ui/BallonGiftPanel.h"
#include "ui/UIFeedback.h"

using glm::vec2;

BallonGiftPanel& BallonGiftPanelLayout::Build(Scene& scene, Transform& canvasRoot) {
    Scene::BuildScope build(scene);
    RectTransform& rootRect = Stretch(scene, kPanel, canvasRoot);
    GameObject& root = rootRect.gameObject();
    // Keeps the fading of groups higher up the canvas from reaching this panel.
    root.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    UIView& view = root.AddComponent<UIView>();
    BallonGiftPanel& panel = root.AddComponent<BallonGiftPanel>();
    panel.uiView = &view;
    Transform& top = root.transform();

    // Anchor and pivot are both at the bottom middle, so the card's lower edge stays 160 above the
    // canvas's bottom and its top at 160 + 560 = 720, however tall the screen is.
    RectTransform& card =
        Rect(scene, "giftCard", top, {0.5f, 0.0f}, {0, 160}, {960, 560}, {0.5f, 0.0f});
    AddSliced(card, "ui_card", {32, 32, 32, 36}, true);
    Icon(scene, "giftIcon", card.transform(), {0.5f, 1.0f}, {0, 0}, {180, 180}, "gift_box");
    Localised(Label(scene, "giftTitle", card.transform(), {0.5f, 1.0f}, {0, -130}, {800, 80},
                    "礼物气球", 60, kInk));
    RectTransform& textRect =
        Rect(scene, kText, card.transform(), {0.5f, 1.0f}, {0, -250}, {840, 150});
    // The 20 seconds and the doublings are only words here; the party's real length and effects
    // are set elsewhere, and the two must agree.
    Localised(AddParagraph(
        textRect, "看一段视频，开启20秒狂欢：\n游戏速度翻倍，未收取的金币也翻倍！", 42, kInk));

    Button& close = MakeButton(scene, kCloseButton, card.transform(), vec2(1.0f), {-16, -16},
                               vec2(110.0f), "ui_button_round");
    Icon(scene, "Icon", close.transform(), vec2(0.5f), vec2(0.0f), vec2(64.0f), "icon_close");
    OnClick(close, panel, &BallonGiftPanel::Close);

    Button& party = MakeButton(scene, kVideoButton, card.transform(), {0.5f, 0.0f}, {0, 110},
                               {640, 170}, "ui_button_orange");
    Icon(scene, "Icon", party.transform(), vec2(0.5f), {-230, 4}, vec2(96.0f), "icon_video");
    Localised(Label(scene, "Caption", party.transform(), vec2(0.5f), {50, 4}, {480, 150},
                    "看视频开启狂欢", 50, kLight));
    FreeVideoButton& video = party.gameObject().AddComponent<FreeVideoButton>();
    // The listener holds a Ref and tests it, so a reward that arrives after the panel is gone does
    // nothing.
    video.rewardSuccessEvent.AddListener([ref = Ref<BallonGiftPanel>(panel)] {
        if (ref) {
            ref->GiftParty();
        }
    });
    // The sound stands outside the test, so the click is heard even when the video component no
    // longer exists.
    party.onClick.AddListener([ref = Ref<FreeVideoButton>(video)] {
        if (ref) {
            ref->VideoButton();
        }
        UIFeedback::PlaySound("按钮");
    });
    panel.videoButton = video;

    BackKeyTarget::Add(root, &view, panel, &BallonGiftPanel::Close);
    root.SetActive(false);
    return panel;
}
