/*
 * Turns the play totals and the list of past sales into the texts of a paged screen. Opening
 * starts at page 0 and the page buttons move page_; each such change ends in Reflash, which reads
 * the figures afresh, brings page_ back into range, and then sets the rows, the two buttons and
 * the page number to match it.
 */
#include "ui/StatisticsPanel.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "economy/PlayStatistics.h"
#include "economy/PlayerDataManager.h"
#include "economy/TimeManager.h"
#include "numbers/AmountText.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "ui/GameCanvas.h"
#include "ui/UIFeedback.h"
#include "ui/WelcomeBackPanel.h"

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// The parameter is 64-bit while AwayText takes an int, so longer spans are capped at the largest
// int instead of wrapping round.
std::string Duration(std::int64_t seconds) {
    return WelcomeBackPanel::AwayText(
        static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max())));
}

}  // namespace

void StatisticsPanel::Show() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas != nullptr && canvas->statisticsPanel) {
        canvas->statisticsPanel->ToShow();
    }
}

// The last digit is the decimal: "46" gives "4.6", and "5" is first padded to "05" to give "0.5".
// From five digits on it is cut off, not rounded, so "10009" goes on as "1000".
std::string StatisticsPanel::RateText(const std::string& tenths) {
    if (tenths.size() <= 4) {  // below a thousand an hour: one decimal
        const std::string padded = tenths.size() < 2 ? "0" + tenths : tenths;
        return padded.substr(0, padded.size() - 1) + "." + padded.back();
    }
    return AmountText::Show(std::string_view(tenths).substr(0, tenths.size() - 1));
}

std::string StatisticsPanel::WhenText(const std::string& stamp) {
    const std::optional<DateTime> when = TimeManager::ConvertStringToDateTime(stamp);
    if (!when) {
        return "-";
    }
    const CivilTime t = when->Local();
    char text[32];
    // Both years are local, so a sale from last December shows its full date from 1 January on.
    if (t.year == DateTime::Now().Local().year) {
        std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", t.month, t.day, t.hour, t.minute);
    } else {  // an earlier year: the day is enough
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    }
    return text;
}

void StatisticsPanel::Awake() {
    if (uiView == nullptr) {
        uiView = GetComponent<UIView>();
    }
}

void StatisticsPanel::ToShow() {
    page_ = 0;
    if (uiView != nullptr) {
        uiView->Show(true);
    } else {
        gameObject().SetActive(true);
    }
    Reflash();
}

void StatisticsPanel::Hide() {
    if (uiView != nullptr) {
        uiView->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
    UIFeedback::PlaySound("按钮");
}

void StatisticsPanel::PrevPage() {
    if (page_ > 0) {
        --page_;
        Reflash();
    }
    UIFeedback::PlaySound("按钮");
}

void StatisticsPanel::NextPage() {
    // No upper check here: Reflash pulls page_ back, so a press on the last of 3 pages takes it
    // from 2 to 3 and back to 2.
    ++page_;
    Reflash();
    UIFeedback::PlaySound("按钮");
}

void StatisticsPanel::Reflash() {
    Write(playTimeText, Duration(PlayStatistics::PlaySeconds()));
    Write(awayTimeText, Duration(PlayStatistics::AwaySeconds()));
    Write(allCoinsText, AmountText::Show(PlayStatistics::CoinsEarnedInAll()));
    Write(farmCoinsText, AmountText::Show(PlayerDataManager::PlayerTotalCoins()));
    Write(allSeedsText, AmountText::Show(PlayStatistics::SeedsEarnedInAll()));
    const std::optional<PlayStatistics::Sale> best = PlayStatistics::BestSale();
    Write(bestRateText, best ? RateText(best->TenthsPerHour()) : "-");

    const std::vector<PlayStatistics::Sale> sales = PlayStatistics::Sales();
    // Rounded up: 13 sales make (13 + 5) / 6 = 3 pages. No sales still count as one page, which
    // keeps pages - 1 below from wrapping round to a huge unsigned number.
    const std::size_t pages =
        std::max<std::size_t>(1, (sales.size() + kRowsPerPage - 1) / kRowsPerPage);
    page_ = std::min(page_, pages - 1);
    for (std::size_t i = 0; i < kRowsPerPage; ++i) {
        const Row& row = rows[i];
        const std::size_t newest = page_ * kRowsPerPage + i;  // 0 is the last sale
        const bool shown = newest < sales.size();
        if (row.row && row.row->activeSelf() != shown) {
            row.row->SetActive(shown);
        }
        if (!shown) {
            continue;
        }
        // The index counts back from the end of the list: with 13 sales, row 0 of page_ 1 has
        // newest 6 and shows sales[6], and row 0 of page_ 2 shows sales[0].
        const PlayStatistics::Sale& sale = sales[sales.size() - 1 - newest];
        Write(row.when, WhenText(sale.when));
        Write(row.ran, Duration(sale.seconds));
        Write(row.seeds, AmountText::Show(sale.seeds));
        Write(row.rate, RateText(sale.TenthsPerHour()));
    }
    if (noSalesText) {
        noSalesText->SetActive(sales.empty());
    }
    if (prevButton) {
        prevButton->SetInteractable(page_ > 0);
    }
    if (nextButton) {
        nextButton->SetInteractable(page_ + 1 < pages);
    }
    Write(pageText, std::to_string(page_ + 1) + "/" + std::to_string(pages));
}
