#include "scene/StartScreenLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/StartPanel.h"

using glm::vec2;

StartPanel& StartScreenLayout::Build(Scene& scene, Transform& canvas) {
    RectTransform& startRect = Stretch(scene, "StartPanel", canvas);
    AddImage(startRect, "", true, Color::Clear());  // the farm behind takes no taps
    // The picture keeps its shape: drawn at the reference size in the middle (which any screen
    // holds whole), with the sky and the meadow carried on from its edges to the screen's.
    RectTransform& backdrop =
        Rect(scene, "startBackdrop", startRect.transform(), vec2(0.5f), {0, 0}, {0, 3840});
    backdrop.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    AddImage(backdrop, "start_backdrop");
    RectTransform& picture =
        Rect(scene, "startPicture", startRect.transform(), vec2(0.5f), {0, 0}, {1080, 1920});
    AddImage(picture, "start_background");
    startRect.gameObject().AddComponent<CanvasGroup>();
    UIView& startView = startRect.gameObject().AddComponent<UIView>();
    startView.scale = false;
    StartPanel& start = startRect.gameObject().AddComponent<StartPanel>();
    start.uiView = &startView;
    Icon(scene, "titleBanner", startRect.transform(), vec2(0.5f), {0, 430}, {900, 450},
         "title_banner");
    Localised(Label(scene, "titleText", startRect.transform(), vec2(0.5f), {0, 430}, {900, 160},
                    "维尔莫拉农场", 96, kInk));
    Button& startButton = MakeButton(scene, kStartButton, startRect.transform(), vec2(0.5f),
                                     {0, -520}, {560, 180}, "ui_button_green", "开始游戏", 80);
    OnClick(startButton, start, &StartPanel::StartButton);
    return start;
}
