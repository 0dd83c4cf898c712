/*
 * Builds the sale's screen as a tree of objects and connects it to its AnimalSellPanel. Build
 * makes the root, hangs the card on it and gives the panel the labels and the button it has to
 * change later. Gain makes the two lines of what the sale brings. The buttons and the back key are
 * tied to the panel's methods, and the finished root is switched off before the canvas receives
 * the panel.
 */
#include "scene/AnimalSellLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "ui/AnimalSellPanel.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"

using glm::vec2;

// Returns the amount's label, not the whole line, so the panel can replace the starting "+0". The
// label takes the plain name and the strip takes name + "Line": "seedText" sits inside
// "seedTextLine".
Text& AnimalSellLayout::Gain(Scene& scene, Transform& card, const char* name, float y,
                             const char* icon, const char* what) {
    RectTransform& line =
        Rect(scene, std::string(name) + "Line", card, vec2(0.5f), {0, y}, {720, 130});
    AddSliced(line, "ui_strip", kStripBorder);
    Icon(scene, "icon", line.transform(), vec2(0.5f), {-290, 0}, {96, 96}, icon);
    Localised(
        Label(scene, "what", line.transform(), vec2(0.5f), {-90, 0}, {280, 80}, what, 46, kLight));
    // Offsets run from the strip's middle: the plate covers 70 to 330, clear of the description,
    // which ends at 50, and inside the strip's edge at 360.
    RectTransform& plate = Rect(scene, "plate", line.transform(), vec2(0.5f), {200, 0}, {260, 96});
    Text& value =
        Label(scene, name, plate.transform(), vec2(0.5f), {0, 2}, {240, 90}, "+0", 52, kGold);
    return value;
}

void AnimalSellLayout::Build(Scene& scene, GameCanvas& canvas, Transform& parent) {
    UIView* view = nullptr;
    // Panel sets view through its last argument, so view is null until this call returns.
    RectTransform& root = Panel(scene, "AnimalSellPanel", parent, view);
    AnimalSellPanel& panel = root.gameObject().AddComponent<AnimalSellPanel>();
    panel.uiView = view;

    RectTransform& card = Rect(scene, "card", root.transform(), vec2(0.5f), {0, 0}, {860, 1000});
    AddSliced(card, "ui_panel", kPanelBorder, true);
    Transform& c = card.transform();
    RectTransform& title = Rect(scene, "title", c, {0.5f, 1.0f}, {0, 0}, {640, 140});
    AddSliced(title, "ui_ribbon", kRibbonBorder);
    Localised(Label(scene, "titleText", title.transform(), vec2(0.5f), {0, 8}, {500, 110},
                    "出售动物", 72, kLight));
    Icon(scene, "sack", c, vec2(0.5f), {0, 260}, {200, 200}, "icon_sack");
    Localised(AddParagraph(Rect(scene, "infoText", c, vec2(0.5f), {0, 95}, {740, 150}),
                           "卖掉所有动物，把这座农场赚到的金币换成种子，开始新的农场", 40, kInk));
    // The lines are 130 high and 150 apart (-60 and -210), which leaves 20 between them; a third
    // would go at -360 and run into the sell button.
    panel.seedText = Gain(scene, c, "seedText", -60, "icon_seed", "获得种子");
    panel.valuePerText = Gain(scene, c, "valuePerText", -210, "buff_seedper", "产量加成");

    // The caption is the panel's own: 出售, or the coins the farm must still earn.
    Button& sell =
        MakeButton(scene, "sellButton", c, vec2(0.5f), {0, -385}, {460, 150}, "ui_button_orange");
    panel.sellText = Label(scene, "caption", sell.transform(), vec2(0.5f), {0, 4}, {420, 130},
                           AnimalSellPanel::kSellText, 64, kLight);
    panel.sellButton = sell;
    OnClick(sell, panel, &AnimalSellPanel::SellButton);
    Button& close = CloseButton(scene, c, {1.0f, 1.0f}, {-40, -40});
    OnClick(close, panel, &AnimalSellPanel::Hide);

    // The back key calls the same Hide as the close button, so both ways out behave alike.
    BackKeyTarget::Add(root.gameObject(), view, panel, &AnimalSellPanel::Hide);
    root.gameObject().SetActive(false);
    canvas.animalSellPanel = panel;
}
