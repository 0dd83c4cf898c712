#include "scene/GuidePanelLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "ui/BackKeyTarget.h"
#include "ui/GuidePanel.h"

using glm::vec2;

namespace {

constexpr Color kCoverDim{0.0f, 0.0f, 0.0f, 0.3f};  // the farm stays in sight behind the card
constexpr Color kHintInk{0.55f, 0.42f, 0.3f, 1.0f};

}  // namespace

GuidePanel& GuidePanelLayout::Build(Scene& scene, Transform& canvasRoot) {
    Scene::BuildScope build(scene);
    RectTransform& rootRect = Stretch(scene, kPanel, canvasRoot);
    GameObject& root = rootRect.gameObject();
    root.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    UIView& view = root.AddComponent<UIView>();
    view.scale = false;
    GuidePanel& panel = root.AddComponent<GuidePanel>();
    panel.uiView = &view;
    Transform& top = root.transform();

    // The whole screen is the cover: a tap anywhere completes the line or goes on.
    RectTransform& coverRect = Stretch(scene, kCover, top);
    AddImage(coverRect, "", true, kCoverDim);
    Button& cover = coverRect.gameObject().AddComponent<Button>();
    // The dim stays as it is under the finger.
    cover.highlightedColor = Color::White();
    cover.pressedColor = Color::White();
    OnClick(cover, panel, &GuidePanel::TouchCoverButton);
    panel.coverButton = cover;

    // The helper's card at the foot of the screen, below the nearest row of fields (the first
    // field's button stays in sight while the helper talks about it).
    RectTransform& card = Rect(scene, kCard, top, {0.5f, 0.0f}, {0, 30}, {1000, 380}, {0.5f, 0.0f});
    AddSliced(card, "ui_card", {32, 32, 32, 36});
    Icon(scene, "guideHelper", card.transform(), {0.0f, 1.0f}, {120, 0}, {210, 210},
         "animal_chick");
    RectTransform& ribbon =
        Rect(scene, "guideNamePlate", card.transform(), {0.0f, 1.0f}, {360, 0}, {300, 80});
    AddSliced(ribbon, "ui_counter", kCounterBorder);
    Localised(AddText(ribbon, "农场助手", 40, kLight));
    RectTransform& textRect =
        Rect(scene, kTalkText, card.transform(), vec2(0.5f), {0, -10}, {900, 250});
    Text& talk = AddParagraph(textRect, "", 52, kInk, Text::Alignment::UpperLeft);
    talk.verticalOverflow = Text::VerticalOverflow::Overflow;  // a long line is never cut
    panel.talkText = talk;
    Localised(Label(scene, "guideTapHint", card.transform(), {1.0f, 0.0f}, {-160, 40}, {280, 50},
                    "点击屏幕继续", 34, kHintInk));

    // The back key goes through the talk as a tap does (the dialogue has no way back of its
    // own), and so never reaches a panel under it.
    BackKeyTarget::Add(root, &view, panel, &GuidePanel::TouchCoverButton);
    root.SetActive(false);
    return panel;
}
