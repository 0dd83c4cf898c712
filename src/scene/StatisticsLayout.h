#pragma once

#include "scene/LayoutKit.h"

class GameCanvas;
class StatisticsPanel;

// The statistics page on the game canvas, over the settings that open it: a card with the
// farm's figures, one a line, and the past sales as a table, a page of them at a time with the
// buttons to turn the page under it. Built closed.
class StatisticsLayout : LayoutKit {
public:
    static StatisticsPanel& Build(Scene& scene, GameCanvas& canvas, Transform& parent);

    static constexpr const char* kPanel = "StatisticsPanel";
    static constexpr const char* kCloseButton = "statisticsCloseButton";
    static constexpr const char* kPrevButton = "salesPrevButton";
    static constexpr const char* kNextButton = "salesNextButton";
    static constexpr const char* kPageText = "salesPageText";
    static constexpr const char* kNoSalesText = "noSalesText";

private:
    // One line: what the figure is (localised) on the left, the figure on the right.
    static Text& Figure(Scene& scene, Transform& card, const char* name, float y, const char* what);
};
