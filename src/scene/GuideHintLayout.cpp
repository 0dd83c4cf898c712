/*
 * Assembles two overlays on one full-size root that lets taps through: a card with a line of hint
 * text, and a hand that can be placed over a visitor. Both start inactive while the root itself is
 * left on, and the pane component is handed references to the card, its text and the hand's
 * holder.
 */
#include "scene/GuideHintLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scene/VisitorBuilder.h"
#include "scene/WidgetBuilder.h"
#include "ui/GuideHintPane.h"

using glm::vec2;

GuideHintPane& GuideHintLayout::Build(Scene& scene, Transform& gamePanel) {
    Scene::BuildScope build(scene);
    RectTransform& root = Stretch(scene, kPane, gamePanel);
    // The root stretches over the whole game panel, so its group must let raycasts pass, or the
    // buttons and fields beneath would stop answering.
    root.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    GuideHintPane& pane = root.gameObject().AddComponent<GuideHintPane>();
    Transform& t = root.transform();

    // Over the grass between the nearest fields and the buttons at the foot of the farm.
    RectTransform& card = Rect(scene, kCard, t, {0.5f, 0.0f}, {0, 300}, {1000, 150}, {0.5f, 0.0f});
    AddSliced(card, "ui_strip", kStripBorder);
    Icon(scene, "guideHintHelper", card.transform(), {0.0f, 0.5f}, {90, 14}, {150, 150},
         "animal_chick");
    Icon(scene, "guideHintBulb", card.transform(), {0.0f, 0.5f}, {150, 48}, {64, 64}, "icon_bulb");
    Text& line = AddParagraph(Rect(scene, kText, card.transform(), vec2(0.5f), {80, 0}, {780, 130}),
                              "", 38, kLight, Text::Alignment::MiddleLeft);
    line.bestFit = true;
    pane.lineText = line;
    card.gameObject().SetActive(false);
    pane.card = card.gameObject();

    // The visitor's hand: its holder is placed over the walking visitor, the hand taps in it.
    RectTransform& holder = Rect(scene, "visitorHandPoint", t, vec2(0.5f), {0, 0}, {0, 0});
    // The hand's offset is relative to the zero-sized holder, so placing the holder alone carries
    // the hand and its tap movement along.
    RectTransform& hand =
        Rect(scene, kVisitorHand, holder.transform(), vec2(0.5f), {50, -60}, {100, 100});
    AddImage(hand, "icon_hand");
    WidgetBuilder::AddTapAnimation(scene, hand, {-14, 14});
    holder.gameObject().SetActive(false);
    pane.visitorHand = holder;
    pane.visitorLift = VisitorBuilder::kVisitorScale * 0.5f;
    return pane;
}
