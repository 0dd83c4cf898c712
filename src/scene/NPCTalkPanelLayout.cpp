#include "scene/NPCTalkPanelLayout.h"

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "services/FreeVideoButton.h"
#include "ui/NPCTalkPanel.h"
#include "ui/UIFeedback.h"
#include "visitors/NPCManager.h"

namespace {

using glm::vec2;

const Color kInk{0.27f, 0.16f, 0.07f, 1.0f};

RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size, vec2 pivot = vec2(0.5f)) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

Image& Sliced(RectTransform& rect, const std::string& sprite, glm::vec4 border, bool raycast) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    image.border = border;
    image.raycastTarget = raycast;
    return image;
}

Text& Words(RectTransform& rect, std::string_view text, int size, Color color,
            Text::Alignment alignment) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.alignment = alignment;
    label.horizontalOverflow = Text::HorizontalOverflow::Wrap;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    label.raycastTarget = false;
    return label;
}

Image& Picture(Scene& scene, const std::string& name, Transform& parent, vec2 pos, vec2 size,
               const std::string& sprite) {
    Image& image =
        Rect(scene, name, parent, vec2(0.5f), pos, size).gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

}  // namespace

NPCTalkPanel& NPCTalkPanelLayout::Build(Scene& scene, Transform& canvasRoot) {
    Scene::BuildScope build(scene);
    GameObject& root = scene.CreateGameObject(kPanel, &canvasRoot);
    root.AddComponent<RectTransform>().StretchToParent();
    // The canvas fades out while the dialogue is open; the dialogue itself stays.
    root.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    UIView& view = root.AddComponent<UIView>();
    NPCTalkPanel& panel = root.AddComponent<NPCTalkPanel>();
    panel.uiView = &view;
    Transform& top = root.transform();

    // The speech bubble stands on the point over the visitor's head.
    RectTransform& bubble =
        Rect(scene, kBubble, top, vec2(0.5f), vec2(0.0f), {780, 250}, {0.5f, -0.15f});
    Sliced(bubble, "ui_card", {32, 32, 32, 36}, true);
    panel.talkBubble = bubble;
    RectTransform& textRect =
        Rect(scene, kTalkText, bubble.transform(), vec2(0.5f), {0, 4}, {700, 200});
    panel.talkText = Words(textRect, "", 46, kInk, Text::Alignment::MiddleLeft);
    RectTransform& closeRect =
        Rect(scene, kCloseButton, bubble.transform(), vec2(1.0f), {-16, -16}, {110, 110});
    Image& closeImage = closeRect.gameObject().AddComponent<Image>();
    closeImage.sprite = "ui_button_round";
    Picture(scene, "Icon", closeRect.transform(), vec2(0.0f), vec2(64.0f), "icon_close");
    Button& close = closeRect.gameObject().AddComponent<Button>();
    close.onClick.AddListener([ref = Ref<NPCTalkPanel>(panel)] {
        if (ref) {
            ref->Close();
        }
    });

    // The tip box and the invitation at the bottom of the screen.
    RectTransform& tipBox =
        Rect(scene, kTipBox, top, {0.5f, 0.0f}, {0, 560}, {960, 210}, {0.5f, 0.0f});
    Sliced(tipBox, "ui_panel", {44, 44, 44, 44}, false);
    RectTransform& tipRect =
        Rect(scene, kTipText, tipBox.transform(), vec2(0.5f), {0, 0}, {880, 180});
    panel.tipText = Words(tipRect, "", 42, kInk, Text::Alignment::MiddleCenter);

    RectTransform& videoRect =
        Rect(scene, kVideoButton, top, {0.5f, 0.0f}, {0, 360}, {640, 170}, {0.5f, 0.0f});
    Sliced(videoRect, "ui_button_orange", {36, 36, 36, 44}, true);
    Picture(scene, "Icon", videoRect.transform(), {-230, 4}, vec2(96.0f), "icon_video");
    Words(Rect(scene, "Caption", videoRect.transform(), vec2(0.5f), {50, 4}, {480, 150}),
          "看视频邀请做客", 50, Color::White(), Text::Alignment::MiddleCenter);
    Button& invite = videoRect.gameObject().AddComponent<Button>();
    FreeVideoButton& video = videoRect.gameObject().AddComponent<FreeVideoButton>();
    video.rewardSuccessEvent.AddListener([ref = Ref<NPCTalkPanel>(panel)] {
        if (ref) {
            ref->ToBuff();
        }
    });
    invite.onClick.AddListener([ref = Ref<FreeVideoButton>(video)] {
        if (ref) {
            ref->VideoButton();
        }
        UIFeedback::PlaySound("按钮");
    });
    panel.videoButton = video;

    // No visitor shows a bubble of its own while this is open.
    if (NPCManager* spawner = scene.FindObjectOfType<NPCManager>(true)) {
        spawner->talkPanel = root;
    }
    root.SetActive(false);
    return panel;
}
