#include "scene/WelcomeBackLayout.h"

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
#include "ui/BackKeyTarget.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/UIFeedback.h"
#include "ui/WelcomeBackPanel.h"

namespace {

using glm::vec2;

constexpr Color kInk{0.36f, 0.22f, 0.12f, 1.0f};  // brown on the cream panel, as the popups
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

RectTransform& Rect(Scene& scene, Transform& parent, const std::string& name, vec2 pos, vec2 size) {
    RectTransform& rect = scene.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

Image& Picture(RectTransform& rect, const char* sprite, glm::vec4 border = glm::vec4(0.0f)) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    if (border != glm::vec4(0.0f)) {
        image.type = Image::Type::Sliced;
        image.border = border;
    }
    return image;
}

Text& Label(Scene& scene, Transform& parent, const std::string& name, vec2 pos, vec2 size,
            std::string_view words, int fontSize, Color color = kInk) {
    Text& text = Rect(scene, parent, name, pos, size).gameObject().AddComponent<Text>();
    text.SetText(words);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.alignment = Text::Alignment::MiddleCenter;
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text.raycastTarget = false;
    return text;
}

Button& CaptionButton(Scene& scene, Transform& parent, const std::string& name, vec2 pos, vec2 size,
                      const char* sprite, std::string_view caption) {
    RectTransform& rect = Rect(scene, parent, name, pos, size);
    Picture(rect, sprite, {36.0f, 44.0f, 36.0f, 36.0f});
    Button& button = rect.gameObject().AddComponent<Button>();
    Label(scene, rect.transform(), "Caption", {0.0f, 6.0f}, size, caption, 54, Color::White());
    return button;
}

}  // namespace

WelcomeBackPanel* WelcomeBackLayout::Build(Scene& scene) {
    PublicCanvas* shared = scene.FindObjectOfType<PublicCanvas>(true);
    if (shared == nullptr) {
        return nullptr;
    }
    Transform& root = shared->transform();
    RectTransform& holder =
        scene.CreateGameObject("WelcomeBackPanel", &root).AddComponent<RectTransform>();
    holder.StretchToParent();
    if (shared->privacePanel) {
        holder.transform().SetSiblingIndex(shared->privacePanel->transform().GetSiblingIndex() + 1);
    }
    WelcomeBackPanel& panel = holder.gameObject().AddComponent<WelcomeBackPanel>();

    RectTransform& popupRect =
        scene.CreateGameObject(kPopup, &holder.transform()).AddComponent<RectTransform>();
    popupRect.StretchToParent();
    Picture(popupRect, "").SetColor(kDim);  // takes the pointer: nothing under it is pressed
    popupRect.gameObject().AddComponent<CanvasGroup>();
    UIView& view = popupRect.gameObject().AddComponent<UIView>();
    view.scale = false;  // the dim fades; the box pops
    panel.popup = popupRect.gameObject();
    panel.view = view;

    RectTransform& box =
        Rect(scene, popupRect.transform(), "Pane", {0.0f, 40.0f}, {880.0f, 900.0f});
    Picture(box, "ui_panel", {44.0f, 44.0f, 44.0f, 44.0f});
    Transform& b = box.transform();
    Label(scene, b, "Title", {0.0f, 360.0f}, {780.0f, 100.0f}, "欢迎回来", 72);
    panel.awayText = Label(scene, b, kAwayText, {0.0f, 240.0f}, {780.0f, 70.0f}, "", 46);
    Label(scene, b, "EarnedLabel", {0.0f, 150.0f}, {780.0f, 60.0f}, "农场在这段时间里赚了", 42);
    RectTransform& coin = Rect(scene, b, "CoinIcon", {-170.0f, 40.0f}, {120.0f, 120.0f});
    Picture(coin, "icon_coin").raycastTarget = false;
    Text& amount = Label(scene, b, kCoinText, {-90.0f, 40.0f}, {400.0f, 120.0f}, "0", 84,
                         Color{0.85f, 0.5f, 0.05f, 1.0f});
    amount.alignment = Text::Alignment::MiddleLeft;
    amount.rectTransform().SetPivot({0.0f, 0.5f});
    panel.coinText = amount;
    Label(scene, b, "WaitingLabel", {0.0f, -60.0f}, {780.0f, 60.0f}, "金币正在田里等你收取", 40);

    const Ref<WelcomeBackPanel> self(panel);
    Button& twice = CaptionButton(scene, b, kDoubleButton, {0.0f, -345.0f}, {560.0f, 140.0f},
                                  "ui_button_orange", "");
    RectTransform& videoIcon =
        Rect(scene, twice.transform(), "Icon", {-180.0f, 6.0f}, {90.0f, 90.0f});
    Picture(videoIcon, "icon_video").raycastTarget = false;
    Label(scene, twice.transform(), "Text", {40.0f, 6.0f}, {400.0f, 100.0f}, "看视频 收益翻倍", 50,
          Color::White());
    FreeVideoButton& video = twice.gameObject().AddComponent<FreeVideoButton>();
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

    Button& close = CaptionButton(scene, b, kCloseButton, {0.0f, -195.0f}, {380.0f, 130.0f},
                                  "ui_button_green", "收下");
    close.onClick.AddListener([self] {
        if (self) {
            self->CloseButton();
        }
        UIFeedback::PlaySound("按钮");
    });

    BackKeyTarget& back = popupRect.gameObject().AddComponent<BackKeyTarget>();
    back.view = view;
    back.onBack = [self] {
        if (self) {
            self->CloseButton();
        }
    };
    popupRect.gameObject().SetActive(false);
    return &panel;
}
