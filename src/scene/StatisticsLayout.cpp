/*
 * Builds the statistics page closed: a card with six figure lines, a table of past sales and the
 * buttons that turn its page. Build lays the card out from top to bottom with one running y,
 * measured from the card's centre, so changing a step moves everything below it. Each text or
 * button made on the way is stored in the StatisticsPanel, which gets its clicks through OnClick
 * and the back key. Figure makes one line and hands back the text that holds the number.
 */
#include "scene/StatisticsLayout.h"

#include <string>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "scene/SettingsLayout.h"
#include "ui/BackKeyTarget.h"
#include "ui/GameCanvas.h"
#include "ui/StatisticsPanel.h"

using glm::vec2;

namespace {

// The card's height fixes both where the content starts and where it must end: y runs from 715 at
// the top edge to -715 at the foot.
constexpr float kCardHeight = 1430.0f;
constexpr float kLineStep = 96.0f;
constexpr float kRowStep = 72.0f;

// The sales table's columns: centre and width of when, how long, seeds, seeds per hour.
constexpr float kColumnX[] = {-295.0f, -50.0f, 160.0f, 340.0f};
// Centre and width together give each column's span: -430 to -160, -160 to 60, 65 to 255 and 255
// to 425, inside the 860 wide strip (-430 to 430). Change a width together with its centre, or
// columns overlap.
constexpr float kColumnWidth[] = {270.0f, 220.0f, 190.0f, 170.0f};

}  // namespace

Text& StatisticsLayout::Figure(Scene& scene, Transform& card, const char* name, float y,
                               const char* what) {
    RectTransform& line =
        Rect(scene, std::string(name) + "Line", card, vec2(0.5f), {0, y}, {860, 86});
    AddSliced(line, "ui_strip", kStripBorder);
    // The two labels share the strip without meeting: this one spans -400 to 60, the figure 70 to
    // 400, leaving 30 free at both ends.
    Localised(Label(scene, "what", line.transform(), vec2(0.5f), {-170, 0}, {460, 70}, what, 40,
                    kLight, Text::Alignment::MiddleLeft));
    return Label(scene, name, line.transform(), vec2(0.5f), {235, 0}, {330, 76}, "0", 46, kGold,
                 Text::Alignment::MiddleRight);
}

StatisticsPanel& StatisticsLayout::Build(Scene& scene, GameCanvas& canvas, Transform& parent) {
    // Panel fills this in, so it is read only after that call.
    UIView* view = nullptr;
    RectTransform& root = Panel(scene, kPanel, parent, view);
    StatisticsPanel& panel = root.gameObject().AddComponent<StatisticsPanel>();
    panel.uiView = view;

    RectTransform& card =
        Rect(scene, "card", root.transform(), vec2(0.5f),
             {0, SettingsLayout::CentreUnderTheBanner(kCardHeight)}, {940, kCardHeight});
    AddSliced(card, "ui_panel", kPanelBorder, true);
    Transform& c = card.transform();
    RectTransform& title = Rect(scene, "title", c, {0.5f, 1.0f}, {0, -60}, {640, 140});
    AddSliced(title, "ui_ribbon", kRibbonBorder);
    Localised(Label(scene, "titleText", title.transform(), vec2(0.5f), {0, 8}, {500, 110}, "统计",
                    72, kLight));
    Button& close = CloseButton(scene, c, {1.0f, 1.0f}, {-70, -70});
    // CloseButton takes no name, so the button is renamed to the constant in the header.
    close.gameObject().SetName(kCloseButton);
    OnClick(close, panel, &StatisticsPanel::Hide);

    // 715 - 180 = 535 for the first line, just clear of the title ribbon, whose foot is at 585.
    // Each later call lowers y before using it, so the sixth line sits at 55.
    float y = kCardHeight / 2 - 180;
    panel.playTimeText = Figure(scene, c, "playTimeText", y, "游戏时间");
    panel.awayTimeText = Figure(scene, c, "awayTimeText", y -= kLineStep, "离开时间");
    panel.allCoinsText = Figure(scene, c, "allCoinsText", y -= kLineStep, "总共赚到的金币");
    panel.farmCoinsText = Figure(scene, c, "farmCoinsText", y -= kLineStep, "本农场赚到的金币");
    panel.allSeedsText = Figure(scene, c, "allSeedsText", y -= kLineStep, "总共获得的种子");
    panel.bestRateText = Figure(scene, c, "bestRateText", y -= kLineStep, "最佳每小时种子");

    // The past sales, newest first.
    y -= 92;
    Localised(Label(scene, "salesTitle", c, vec2(0.5f), {0, y}, {700, 70}, "出售记录", 50, kInk));
    y -= 60;
    const char* headers[] = {"时间", "农场时长", "种子", "每小时"};
    for (int col = 0; col < 4; ++col) {
        Localised(Label(scene, std::string("salesHeader") + std::to_string(col), c, vec2(0.5f),
                        {kColumnX[col], y}, {kColumnWidth[col], 56}, headers[col], 34, kInk));
    }
    y -= 66;
    // Kept because the loop moves y on, and the text for an empty table is placed from the first
    // row.
    const float firstRow = y;
    // The strips are places on a page, not sales: each is tied once to its slot in panel.rows, and
    // the cells start empty.
    for (std::size_t i = 0; i < StatisticsPanel::kRowsPerPage; ++i) {
        RectTransform& row =
            Rect(scene, "saleRow" + std::to_string(i), c, vec2(0.5f), {0, y}, {860, kRowStep - 10});
        AddSliced(row, "ui_strip", kStripBorder);
        StatisticsPanel::Row& r = panel.rows[i];
        r.row = row.gameObject();
        Text* texts[4] = {};
        const char* names[] = {"whenText", "ranText", "seedsText", "rateText"};
        for (int col = 0; col < 4; ++col) {
            texts[col] = &Label(scene, names[col], row.transform(), vec2(0.5f), {kColumnX[col], 0},
                                {kColumnWidth[col] - 10, 56}, "", 32, col >= 2 ? kGold : kLight);
        }
        r.when = *texts[0];
        r.ran = *texts[1];
        r.seeds = *texts[2];
        r.rate = *texts[3];
        y -= kRowStep;
    }
    Text& none =
        Localised(Label(scene, kNoSalesText, c, vec2(0.5f), {0, firstRow - kRowStep * 2.5f},
                        {700, 70}, "还没有出售过", 40, kInk));
    panel.noSalesText = none.gameObject();

    // Turning the page: newer on the left, older on the right.
    y -= 34;
    // With n rows the buttons' centre is at -197 - 72n and their foot 48 lower. Six rows end at
    // -677, inside the card's -715; a seventh would run past it.
    panel.prevButton = MakeButton(scene, kPrevButton, c, vec2(0.5f), {-260, y}, {240, 96},
                                  "ui_button_blue", "上一页", 42);
    OnClick(*panel.prevButton, panel, &StatisticsPanel::PrevPage);
    panel.nextButton = MakeButton(scene, kNextButton, c, vec2(0.5f), {260, y}, {240, 96},
                                  "ui_button_blue", "下一页", 42);
    OnClick(*panel.nextButton, panel, &StatisticsPanel::NextPage);
    panel.pageText = Label(scene, kPageText, c, vec2(0.5f), {0, y}, {220, 70}, "1/1", 40, kInk);

    BackKeyTarget::Add(root.gameObject(), view, panel, &StatisticsPanel::Hide);
    root.gameObject().SetActive(false);
    canvas.statisticsPanel = panel;
    return panel;
}
