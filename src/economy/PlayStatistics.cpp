/*
 * Keeps the farm's statistics as small texts and integers in the saved preferences, reading them
 * back on each request instead of caching them. Start makes sure the current farm has a start
 * stamp and subscribes to the clock's time credits, while Update turns real frame time into whole
 * seconds played. RecordSale closes one farm and opens the next, so it has to measure the old farm
 * before moving the start stamp. Text from the save is checked before use, and a damaged sale or
 * start stamp is reported and then left out or replaced.
 */
#include "economy/PlayStatistics.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "economy/PlayerDataManager.h"
#include "economy/TimeManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/time/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveStartup.h"

namespace {

// Accepts "0" and "120"; rejects an empty text, a sign, a point and leading zeros such as "007",
// so each number has one spelling.
bool IsDecimal(std::string_view text) {
    return !text.empty() && (text.size() == 1 || text[0] != '0') &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class Int>
bool ReadInt(std::string_view text, Int& out) {
    // The whole text has to be the number: "12x" stops before the end and fails, as does a value
    // too large for the type. On failure out may already have been changed, so callers must not
    // use it.
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && ptr == end;
}

// The saved sales, one a line; damaged lines are skipped (and logged once).
std::vector<PlayStatistics::Sale> ReadSales(std::string_view text) {
    std::vector<PlayStatistics::Sale> sales;
    bool odd = false;
    while (!text.empty()) {
        // A last line without a newline ends at the end of the text, because find then returns
        // npos and min brings it down to the size.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (auto sale = PlayStatistics::Sale::Read(text.substr(0, end))) {
            sales.push_back(std::move(*sale));
        } else {
            odd = true;
        }
        // Skips the newline too, but never more than is left: for "a\nb" the first pass removes 2
        // characters and the second 1. Removing more than the size would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (odd) {
        PlayerPrefs::ReportOddValue(PlayStatistics::kSalesKey, "lines that are not sales",
                                    "the sales that are");
    }
    return sales;
}

}  // namespace

std::string PlayStatistics::Sale::Line() const {
    return when + ";" + std::to_string(seconds) + ";" + seeds;
}

std::optional<PlayStatistics::Sale> PlayStatistics::Sale::Read(std::string_view line) {
    const std::size_t first = line.find(';');
    // With no first semicolon the search is skipped; npos + 1 would wrap to 0 and start again from
    // the beginning of the line.
    const std::size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    Sale sale;
    std::int64_t stamp = 0;
    const std::string_view when = line.substr(0, first);
    // Everything after the second semicolon is taken as seeds, so a line with a third one fails
    // the decimal check. "100;3600;250" reads as stamp 100, 3600 seconds and 250 seeds.
    const std::string_view seeds = line.substr(second + 1);
    if (!ReadInt(when, stamp) ||
        !ReadInt(line.substr(first + 1, second - first - 1), sale.seconds) || sale.seconds < 0 ||
        !IsDecimal(seeds)) {
        return std::nullopt;
    }
    // The stamp is parsed just to check it; its text is kept unchanged, so Line writes back the
    // same characters.
    sale.when = std::string(when);
    sale.seeds = std::string(seeds);
    return sale;
}

std::string PlayStatistics::Sale::TenthsPerHour() const {
    const std::int64_t s = std::max<std::int64_t>(seconds, 1);
    // 36000 is the 3600 seconds of an hour times ten for the tenths: 250 seeds in 7200 seconds
    // give 9000000 / 7200 = 1250, that is 125.0 an hour.
    return StringMath::GetStringDivide(StringMath::GetStringMultiply(seeds, "36000"),
                                       std::to_string(s));
}

bool PlayStatistics::Sale::FasterThan(const Sale& other) const {
    // seeds / seconds > other.seeds / other.seconds, without a division.
    const std::string mine = StringMath::GetStringMultiply(
        seeds, std::to_string(std::max<std::int64_t>(other.seconds, 1)));
    // Each side is multiplied by the other's seconds: 10 seeds in 4 seconds against 7 in 3
    // compares 30 with 28, so the first is faster. A tie is not faster, which leaves an earlier
    // best sale in place.
    const std::string theirs = StringMath::GetStringMultiply(
        other.seeds, std::to_string(std::max<std::int64_t>(seconds, 1)));
    return StringMath::CompareTwoStringNum(mine, theirs) > 0;
}

int PlayStatistics::PlaySeconds() {
    return PlayerPrefs::GetIntInRange(kPlaySecondsKey, 0, 0, std::numeric_limits<int>::max());
}

int PlayStatistics::AwaySeconds() {
    return PlayerPrefs::GetIntInRange(kAwaySecondsKey, 0, 0, std::numeric_limits<int>::max());
}

std::string PlayStatistics::CoinsEarnedInAll() {
    // Adds the coins of farms already sold to the current wallet total. RecordSale moves a farm's
    // coins into the first part, so the sum holds only if the wallet's total starts over with each
    // sale.
    return StringMath::GetStringAdd(PlayerPrefs::GetDecimal(kCoinsBeforeKey, "0"),
                                    PlayerDataManager::PlayerTotalCoins());
}

std::string PlayStatistics::SeedsEarnedInAll() {
    return PlayerPrefs::GetDecimal(kSeedsAllKey, "0");
}

std::optional<PlayStatistics::Sale> PlayStatistics::BestSale() {
    const std::string saved = PlayerPrefs::GetString(kBestSaleKey, "");
    // No saved text is the normal state before the first sale and is not reported, unlike a text
    // that cannot be read.
    if (saved.empty()) {
        return std::nullopt;
    }
    std::optional<Sale> best = Sale::Read(saved);
    if (!best) {
        PlayerPrefs::ReportOddValue(kBestSaleKey, "\"" + SaveStartup::Shown(saved) + "\"",
                                    "no best sale");
    }
    return best;
}

std::vector<PlayStatistics::Sale> PlayStatistics::Sales() {
    return ReadSales(PlayerPrefs::GetString(kSalesKey, ""));
}

std::int64_t PlayStatistics::FarmSeconds() {
    const std::string start = PlayerPrefs::GetString(kFarmStartKey, "");
    const DateTime now = DateTime::Now();
    const std::optional<DateTime> began = TimeManager::ConvertPastStampToDateTime(start, now);
    if (!began) {
        return 0;
    }
    // Whole seconds, the fraction dropped. A start later than now, as after the system clock is
    // set back, counts as 0 instead of a negative time.
    return std::max<std::int64_t>(0, (now.utcTicks - began->utcTicks) / Clock::TicksPerSecond);
}

void PlayStatistics::RecordSale(std::string_view seeds, std::string_view farmCoins) {
    const DateTime now = DateTime::Now();
    // Built first, because FarmSeconds reads the start stamp that is overwritten further down.
    // Seeds that are not a decimal become "0", since a line holding them could not be read back.
    Sale sale{TimeManager::GetTimeStamp(now), FarmSeconds(),
              IsDecimal(seeds) ? std::string(seeds) : std::string("0")};

    std::vector<Sale> sales = Sales();
    sales.push_back(sale);
    // With 100 sales kept, the new one makes 101 and the oldest is dropped. The size is tested
    // first because the unsigned subtraction would wrap for a shorter list.
    const std::size_t drop = sales.size() > kMaxSales ? sales.size() - kMaxSales : 0;
    std::string lines;
    for (std::size_t i = drop; i < sales.size(); ++i) {
        lines += sales[i].Line();
        lines += '\n';
    }
    PlayerPrefs::SetString(kSalesKey, lines);
    // The best sale has its own key, so it outlives its line in the list. A missing or unreadable
    // best is replaced by this sale whatever its rate.
    const std::optional<Sale> best = BestSale();
    if (!best || sale.FasterThan(*best)) {
        PlayerPrefs::SetString(kBestSaleKey, sale.Line());
    }
    PlayerPrefs::SetString(kSeedsAllKey, StringMath::GetStringAdd(SeedsEarnedInAll(), sale.seeds));
    if (IsDecimal(farmCoins)) {
        PlayerPrefs::SetString(
            kCoinsBeforeKey,
            StringMath::GetStringAdd(PlayerPrefs::GetDecimal(kCoinsBeforeKey, "0"), farmCoins));
    }
    // The next farm starts at the very stamp of this sale, so no time falls between the two.
    PlayerPrefs::SetString(kFarmStartKey, sale.when);
    PlayerPrefs::Save();
}

void PlayStatistics::AddAway(int seconds) {
    if (seconds > 0) {
        AddSeconds(kAwaySecondsKey, seconds);
        PlayerPrefs::Save();
    }
}

void PlayStatistics::AddSeconds(const char* key, std::int64_t seconds) {
    // Added in 64 bits and then capped, since an int sum could overflow: 2147483640 plus 10 is
    // stored as 2147483647.
    const std::int64_t sum =
        std::min<std::int64_t>(static_cast<std::int64_t>(PlayerPrefs::GetIntInRange(
                                   key, 0, 0, std::numeric_limits<int>::max())) +
                                   seconds,
                               std::numeric_limits<int>::max());
    PlayerPrefs::SetInt(key, static_cast<int>(sum));
}

void PlayStatistics::Start() {
    // A save from before the records (or a new one): this farm is counted from now on.
    const std::string start = PlayerPrefs::GetString(kFarmStartKey, "");
    if (!TimeManager::ConvertStringToDateTime(start)) {
        // A missing key just means a new save; only a stamp that is present but unreadable is
        // reported.
        if (PlayerPrefs::HasKey(kFarmStartKey)) {
            PlayerPrefs::ReportOddValue(kFarmStartKey,
                                        "\"" + SaveStartup::Shown(start) + "\", not a stamp",
                                        "this farm counted from now");
        }
        PlayerPrefs::SetString(kFarmStartKey, TimeManager::GetTimeStamp(DateTime::Now()));
        PlayerPrefs::Save();
    }
    if (TimeManager* clock = TimeManager::Instance()) {
        clock_ = clock;
        // AddAway is static, so the callback needs no reference to this object, just the clock,
        // whose latest credit it reads when the event fires.
        listener_ = clock->onTimeCredit.AddListener([clock = Ref<TimeManager>(clock)] {
            if (clock) {
                AddAway(clock->lastCredit.seconds);
            }
        });
    }
}

void PlayStatistics::Update() {
    // Real time, a party's double speed or not; into the save once a second.
    uncounted_ += Time::unscaledDeltaTime();
    if (uncounted_ >= 1.0f) {
        const auto whole = static_cast<std::int64_t>(uncounted_);
        // Only the whole seconds are taken out: 2.4 saves 2 and carries 0.4 into the next frames,
        // so fractions add up instead of being lost.
        uncounted_ -= static_cast<float>(whole);
        AddSeconds(kPlaySecondsKey, whole);
        PlayerPrefs::Save();
    }
}

void PlayStatistics::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The clock may have been destroyed first, so its reference is tested before the listener is
    // removed.
    if (clock_ && listener_ != 0) {
        clock_->onTimeCredit.RemoveListener(listener_);
    }
    listener_ = 0;
}
