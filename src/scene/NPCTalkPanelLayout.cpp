/*
 * Builds the visitor dialogue in one pass. The root gets its panel component first, so the bubble,
 * texts and video button made after it can be stored in the panel's fields, and the close button
 * and back key can both be wired to its Close. Callbacks hold Ref handles and test them before
 * use, so a late event leaves a destroyed panel alone. The tree is switched off last and the panel
 * returned to the caller.
 */
#include "scene/NPCTalkPanelLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "scene/LayoutKit.h"
#include "services/FreeVideoButton.h"
#include "ui/BackKeyTarget.h"
#include "ui/NPCTalkPanel.h"
#include "ui/UIFeedback.h"
#include "visitors/NPCManager.h"

using glm::vec2;
using L = LayoutKit;

NPCTalkPanel& NPCTalkPanelLayout::Build(Scene& scene, Transform& canvasRoot) {
    Scene::BuildScope build(scene);
    RectTransform& rootRect = L::Stretch(scene, kPanel, canvasRoot);
    GameObject& root = rootRect.gameObject();
    // The canvas fades out while the dialogue is open; the dialogue itself stays.
    root.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    UIView& view = root.AddComponent<UIView>();
    NPCTalkPanel& panel = root.AddComponent<NPCTalkPanel>();
    panel.uiView = &view;
    Transform& top = root.transform();

    // The speech bubble stands a little above the point over the visitor's head.
    RectTransform& bubble =
        L::Rect(scene, kBubble, top, vec2(0.5f), vec2(0.0f), {780, 250}, {0.5f, -0.15f});
    // The pivot's y of -0.15 lies 37.5 units below the 250-high bubble, so wherever the bubble is
    // placed, its lower edge stays 37.5 units above that point. Raycast is on, so the card itself
    // takes touches.
    L::AddSliced(bubble, "ui_card", {32, 32, 32, 36}, true);
    panel.talkBubble = bubble;
    RectTransform& textRect =
        L::Rect(scene, kTalkText, bubble.transform(), vec2(0.5f), {0, 4}, {700, 200});
    Text& talk = L::AddParagraph(textRect, "", 46, L::kInk, Text::Alignment::MiddleLeft);
    talk.verticalOverflow = Text::VerticalOverflow::Overflow;  // a long line is never cut
    panel.talkText = talk;
    Button& close = L::MakeButton(scene, kCloseButton, bubble.transform(), vec2(1.0f), {-16, -16},
                                  vec2(110.0f), "ui_button_round");
    L::Icon(scene, "Icon", close.transform(), vec2(0.5f), vec2(0.0f), vec2(64.0f), "icon_close");
    L::OnClick(close, panel, &NPCTalkPanel::Close);

    // The tip box and the invitation at the bottom of the screen.
    RectTransform& tipBox =
        L::Rect(scene, kTipBox, top, {0.5f, 0.0f}, {0, 560}, {960, 210}, {0.5f, 0.0f});
    // Pivoted on its lower edge at 560 and 210 high, the box spans 560 to 770 from the bottom of
    // the screen.
    L::AddSliced(tipBox, "ui_panel", L::kPanelBorder);
    RectTransform& tipRect =
        L::Rect(scene, kTipText, tipBox.transform(), vec2(0.5f), {0, 0}, {880, 180});
    panel.tipText = L::AddParagraph(tipRect, "", 42, L::kInk);

    Button& invite = L::MakeButton(scene, kVideoButton, top, {0.5f, 0.0f}, {0, 445}, {640, 170},
                                   "ui_button_orange");
    L::Icon(scene, "Icon", invite.transform(), vec2(0.5f), {-230, 4}, vec2(96.0f), "icon_video");
    L::Localised(L::Label(scene, "Caption", invite.transform(), vec2(0.5f), {50, 4}, {480, 150},
                          "看视频邀请做客", 50, L::kLight));
    FreeVideoButton& video = invite.gameObject().AddComponent<FreeVideoButton>();
    // ToBuff hangs on the reward event, not on the click: a tap only reaches VideoButton below.
    video.rewardSuccessEvent.AddListener([ref = Ref<NPCTalkPanel>(panel)] {
        if (ref) {
            ref->ToBuff();
        }
    });
    invite.onClick.AddListener([ref = Ref<FreeVideoButton>(video)] {
        if (ref) {
            ref->VideoButton();
        }
        // Outside the check, so the click sounds even when the video component is gone.
        UIFeedback::PlaySound("按钮");
    });
    panel.videoButton = video;

    // No visitor shows a bubble of its own while this is open.
    if (NPCManager* spawner = scene.FindObjectOfType<NPCManager>(true)) {
        // The manager has to be in the scene before this runs; when none is found the link is
        // skipped and not tried again here.
        spawner->talkPanel = root;
    }
    BackKeyTarget& back = root.AddComponent<BackKeyTarget>();
    back.view = view;
    back.onBack = [ref = Ref<NPCTalkPanel>(panel)] {
        if (ref) {
            ref->Close();
        }
    };
    root.SetActive(false);
    return panel;
}
