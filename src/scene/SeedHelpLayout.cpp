/*
 * Builds the seed help card and wires it to SeedHelpPanel, leaving it inactive under the given
 * parent. Build creates the panel with its view, then the card and its texts, and stores the two
 * gold figures in the panel so that it can update them. The close button and the back key both
 * lead to Hide, and the canvas receives the finished panel at the end.
 */
#include "scene/SeedHelpLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/SeedHelpPanel.h"

using glm::vec2;

Text& SeedHelpLayout::Figure(Scene& scene, Transform& card, const char* name, float y,
                             const char* what) {
    // Inside the 720-wide strip the description spans -340 to 80 and the plate 100 to 340, leaving
    // a gap of 20. A longer description has to fit its 420 units.
    RectTransform& line =
        Rect(scene, std::string(name) + "Line", card, vec2(0.5f), {0, y}, {720, 130});
    AddSliced(line, "ui_strip", kStripBorder);
    Localised(
        Label(scene, "what", line.transform(), vec2(0.5f), {-130, 0}, {420, 80}, what, 46, kLight));
    RectTransform& plate = Rect(scene, "plate", line.transform(), vec2(0.5f), {220, 0}, {240, 96});
    // "0%" is a starting value, and unlike the description it isn't passed through Localised.
    return Label(scene, name, plate.transform(), vec2(0.5f), {0, 2}, {220, 90}, "0%", 52, kGold);
}

void SeedHelpLayout::Build(Scene& scene, GameCanvas& canvas, Transform& parent) {
    // Panel fills this pointer through its reference parameter, so read it only after that call.
    UIView* view = nullptr;
    RectTransform& root = Panel(scene, "SeedHelpPanel", parent, view);
    SeedHelpPanel& panel = root.gameObject().AddComponent<SeedHelpPanel>();
    panel.uiView = view;

    RectTransform& card = Rect(scene, "card", root.transform(), vec2(0.5f), {0, 0}, {860, 860});
    AddSliced(card, "ui_panel", kPanelBorder, true);
    Transform& c = card.transform();
    // Anchored to the card's top edge by its centre, so the 140-high ribbon stands half above the
    // card and half on it.
    RectTransform& title = Rect(scene, "title", c, {0.5f, 1.0f}, {0, 0}, {640, 140});
    AddSliced(title, "ui_ribbon", kRibbonBorder);
    Localised(Label(scene, "titleText", title.transform(), vec2(0.5f), {0, 8}, {500, 110}, "种子",
                    72, kLight));
    Icon(scene, "seed", c, vec2(0.5f), {0, 210}, {180, 180}, "icon_seed");
    Localised(AddParagraph(Rect(scene, "infoText", c, vec2(0.5f), {0, 50}, {740, 150}),
                           "出售动物可获得种子，每颗种子都能提高所有田地的产量", 40, kInk));
    panel.addPerText = Figure(scene, c, "addPerText", -110, "每颗种子增加产量");
    panel.currentText = Figure(scene, c, "currentText", -270, "当前产量加成");
    Button& close = CloseButton(scene, c, {1.0f, 1.0f}, {-40, -40});
    OnClick(close, panel, &SeedHelpPanel::Hide);

    BackKeyTarget::Add(root.gameObject(), view, panel, &SeedHelpPanel::Hide);
    root.gameObject().SetActive(false);
    canvas.seedHelpPanel = panel;
}
