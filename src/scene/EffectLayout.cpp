#include "scene/EffectLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/GoalPane.h"
#include "world/CoinFlyEffectUnit.h"

using glm::vec2;

namespace {

Template CoinFlyTemplate() {
    return Template("CoinFly", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("CoinFly", parent);
        RectTransform& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({90.0f, 90.0f});
        LayoutKit::AddImage(rect, "icon_coin");
        root.AddComponent<CoinFlyEffectUnit>();
        return root;
    });
}

}  // namespace

EffectPanel& EffectLayout::Build(Scene& scene, Transform& canvas, GoalPane& goalPane) {
    RectTransform& effects = Stretch(scene, "EffectPanel", canvas);
    EffectPanel& effectPanel = effects.gameObject().AddComponent<EffectPanel>();
    GameObject& coinFly = scene.Instantiate(CoinFlyTemplate(), &effects.transform());
    effectPanel.coinFly = coinFly;
    effectPanel.goalPane = goalPane;
    RectTransform& cover = Stretch(scene, "ChangeScenePane", effects.transform());
    AddImage(cover, "", true, kCoverGreen);
    cover.gameObject().AddComponent<CanvasGroup>();
    UIView& coverView = cover.gameObject().AddComponent<UIView>();
    coverView.scale = false;
    ChangeScenePane& changeScene = cover.gameObject().AddComponent<ChangeScenePane>();
    changeScene.uiView = &coverView;
    Localised(Label(scene, "coverText", cover.transform(), vec2(0.5f), {0, 0}, {900, 140},
                    "新的农场", 80, kLight));
    cover.gameObject().SetActive(false);
    effectPanel.changeScenePane = changeScene;
    return effectPanel;
}
