#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Button;
class GameObject;
class Text;
class UIView;

// The statistics page, opened from the settings: time played and away, the coins earned in
// all and in this farm, the seeds earned in all, the best seeds per hour, and the past sales,
// newest first, a page at a time (when, how long the farm ran, the seeds it gave, seeds per
// hour). It helps a player decide when to sell. The texts are written when it opens and when
// the page turns.
class StatisticsPanel : public Component {
public:
    static constexpr std::size_t kRowsPerPage = 6;

    // One past sale on the page.
    struct Row {
        Ref<GameObject> row;
        Ref<Text> when;
        Ref<Text> ran;
        Ref<Text> seeds;
        Ref<Text> rate;
    };

    UIView* uiView = nullptr;
    Ref<Text> playTimeText;
    Ref<Text> awayTimeText;
    Ref<Text> allCoinsText;
    Ref<Text> farmCoinsText;
    Ref<Text> allSeedsText;
    Ref<Text> bestRateText;
    std::array<Row, kRowsPerPage> rows;
    Ref<GameObject> noSalesText;
    Ref<Button> prevButton;
    Ref<Button> nextButton;
    Ref<Text> pageText;

    // Opens the statistics of the current canvas (nothing without one), on the newest sales.
    static void Show();
    // Seeds per hour, from tenths: one decimal below a thousand ("4.6"), else the amount as
    // every amount is shown.
    static std::string RateText(const std::string& tenths);
    // A sale's stamp as the local date and time ("03-07 18:05", or "2024-03-07" in an earlier
    // year); "-" for one that is not.
    static std::string WhenText(const std::string& stamp);

    void ToShow();
    void Hide();
    // Newer and older sales.
    void PrevPage();
    void NextPage();
    void Reflash();

protected:
    void Awake() override;

private:
    std::size_t page_ = 0;
};
