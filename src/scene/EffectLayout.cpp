/*
 * Builds the effect panel with the flying coin and the cover shown when a new farm begins. Both
 * are children of the panel, which also gets references to them; the goal pane is made by the
 * caller and only linked here. The cover is switched off once built, while the coin is left as its
 * template made it.
 */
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

// Calling this makes no object: the Template holds a name and a function, which runs at
// Instantiate with the parent given there.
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
    // The new farm's cover: the whole screen in the farm's green, with the title on its banner
    // between two of the farm's animals (pictures at their own shape, whatever the screen's).
    RectTransform& cover = Stretch(scene, "ChangeScenePane", effects.transform());
    AddImage(cover, "", true, kCoverGreen);
    cover.gameObject().AddComponent<CanvasGroup>();
    UIView& coverView = cover.gameObject().AddComponent<UIView>();
    // The cover has to fill the screen the whole time; scaling it would bare the edges.
    coverView.scale = false;
    ChangeScenePane& changeScene = cover.gameObject().AddComponent<ChangeScenePane>();
    changeScene.uiView = &coverView;
    // A fixed-size group in the middle of the cover, so the pane can handle banner, title and
    // animals through one transform. The animals, 260 high and centred at -250, reach -380,
    // exactly the bottom edge of its 760.
    RectTransform& art =
        Rect(scene, "coverArt", cover.transform(), vec2(0.5f), {0, 0}, {1000, 760});
    changeScene.art = art.transform();
    Icon(scene, "coverBanner", art.transform(), vec2(0.5f), {0, 120}, {900, 450}, "title_banner");
    // Shares the banner's offset of 120 to sit at its middle; move one and the other must follow.
    Localised(Label(scene, "coverText", art.transform(), vec2(0.5f), {0, 120}, {780, 160},
                    "新的农场", 96, kInk));
    // The animals mirror each other at -220 and 220, which leaves 180 between their pictures.
    Icon(scene, "coverChick", art.transform(), vec2(0.5f), {-220, -250}, {260, 260},
         "animal_chick_happy");
    Icon(scene, "coverRabbit", art.transform(), vec2(0.5f), {220, -250}, {260, 260},
         "animal_rabbit_happy");
    cover.gameObject().SetActive(false);
    effectPanel.changeScenePane = changeScene;
    return effectPanel;
}
