/*
 * Runs one animal field: its saved state, its production clock, its output and the prices of
 * further animals. Saved values are mostly read from PlayerPrefs on first use and kept in members,
 * while the setters write both the save and the member. The number of animals gives the level, the
 * level and the bought halvings give the period, and animals, multipliers and seed bonus give the
 * output of one period. DataUpdate moves the clock and turns full periods into waiting coins,
 * which GetCoin pays to the player. Derived texts are cached beside the inputs they were made
 * from, so a changed input remakes them without an explicit reset.
 */
#include "economy/FieldData.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "economy/DataConfig.h"
#include "economy/DataManager.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "events/GiftBalloonManager.h"
#include "numbers/MarkAmount.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/time/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "visitors/NPCBuffGroupManager.h"

namespace {

std::string ToDecimal(std::uint64_t value) {
    // The largest 64-bit value has 20 digits, so the buffer always suffices and the error code can
    // be ignored.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

// 2^k as a decimal string, by squaring.
std::string PowerOfTwo(std::int64_t k) {
    std::string result = "1";
    std::string square = "2";
    // Each bit of k decides whether the current square goes into the result. For k = 5 (binary
    // 101) the result takes 2, skips 4 and takes 16, giving 32.
    while (k > 0) {
        if ((k & 1) != 0) {
            result = StringMath::GetStringMultiply(result, square);
        }
        k >>= 1;
        // After the last bit no further square is needed, and it would be the longest
        // multiplication of all.
        if (k > 0) {
            square = StringMath::GetStringMultiply(square, square);
        }
    }
    return result;
}

// The seed bonus factor k (DataManager::ShopSeedAddStringNumber), remade only when the rate or
// the seeds changed: it depends on nothing else, and every field asks for it every period.
const std::string& SeedBonus() {
    static const std::string kNone = "0";
    if (!PlayerDataManager::HaveSeed()) {
        return kNone;
    }
    struct Memo {
        bool valid = false;
        std::uint32_t rateBits = 0;
        std::string seeds;
        std::string bonus;
    };
    static Memo memo;
    // The rate is compared by its bits, so even a NaN equals itself here and does not force a new
    // calculation on each call.
    const std::uint32_t rateBits = std::bit_cast<std::uint32_t>(PlayerDataManager::shopSeedPer());
    const std::string& seeds = PlayerDataManager::PlayerSeeds();
    if (!memo.valid || memo.rateBits != rateBits || memo.seeds != seeds) {
        memo.valid = false;  // stays so if the arithmetic throws
        memo.bonus = DataManager::ShopSeedAddStringNumber();
        memo.rateBits = rateBits;
        memo.seeds = seeds;
        memo.valid = true;
    }
    return memo.bonus;
}

}  // namespace

// The number of animals between the start of a level and the start of the next: level 1 runs from
// 25 to 49, level 2 from 50 to 99, and later levels take 100 each. The thresholds in CurrentLevel
// and CurrentLevelLeaveSeedCount have to change together with these.
int FieldData::LevelNeedCount(int level) {
    if (level == 2) {
        return 50;
    }
    if (level == 0 || level == 1) {
        return 25;
    }
    return 100;
}

const std::string& FieldData::KeyOf(Saved name) const {
    if (!keysBuilt_ || keysFor_ != ID) {
        // The order must follow the Saved enumeration, because its values index this array. The
        // assertion below checks only the number of names, so two swapped entries would compile
        // and read each other's saved values.
        static constexpr std::string_view kNames[] = {"IsOpen",
                                                      "SeedCount",
                                                      "shopProduceMultiply",
                                                      "shopProduceHalfTimes",
                                                      "shopReducePricePer",
                                                      "currentCoin",
                                                      "AnimalID"};
        static_assert(std::size(kNames) == static_cast<std::size_t>(Saved::Count));
        const std::string prefix = Key();
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            keys_[i] = prefix;
            keys_[i] += kNames[i];
        }
        keysFor_ = ID;
        keysBuilt_ = true;
    }
    return keys_[static_cast<std::size_t>(name)];
}

bool FieldData::IsOpen() const {
    return PlayerPrefs::GetFlag(KeyOf(Saved::IsOpen), false);
}

void FieldData::SetIsOpen(bool value) {
    PlayerPrefs::SetInt(KeyOf(Saved::IsOpen), value ? 1 : 0);
    PlayerPrefs::Save();
}

bool FieldData::IsAutoProduce() const {
    DataManager* manager = DataManager::Instance();
    if (manager == nullptr || !manager->shopCoinData) {
        return false;  // no coin shop in the scene: nothing was bought
    }
    const auto& list = manager->shopCoinData->autoProduceList;
    // A field without an entry in the list, or with an empty one, counts as not automatic.
    if (ID < 0 || static_cast<std::size_t>(ID) >= list.size() || !list[ID]) {
        return false;
    }
    return list[ID]->haveGet();
}

int FieldData::SeedCount() {
    // A negative member means the save has not been read yet; the range asked for starts at 1, so
    // a value that was read never looks unread.
    if (_seedCount < 0) {
        // A field always has its first animal, and at most the bound (a damaged save).
        _seedCount = PlayerPrefs::GetIntInRange(KeyOf(Saved::SeedCount), 1, 1, kMaxSeedCount);
    }
    return _seedCount;
}

void FieldData::SetSeedCount(int value) {
    value = std::min(value, kMaxSeedCount);
    _seedCount = value;
    PlayerPrefs::SetInt(KeyOf(Saved::SeedCount), value);
    PlayerPrefs::Save();
}

int FieldData::CurrentLevel() {
    // Thresholds at 25, 50 and 100 animals, then one level per further 100 (the counting loop
    // in closed form, so a field with millions of animals costs nothing more).
    const int seeds = SeedCount();
    if (seeds < 25) {
        return 0;
    }
    if (seeds < 50) {
        return 1;
    }
    if (seeds < 100) {
        return 2;
    }
    // With 250 animals this is 3 + 150 / 100 = 4, the level that spans 200 to 299.
    return 3 + (seeds - 100) / 100;
}

// Animals gained since the current level began. With 250 animals the level is 4 and the result 250
// - 100 - 100 = 50, so GetNextLevelCurrentNeedSeedCount returns 100 - 50 = 50, which leads to 300.
int FieldData::CurrentLevelLeaveSeedCount() {
    const int level = CurrentLevel();
    const int seeds = SeedCount();
    switch (level) {
        case 0:
            return seeds;
        case 1:
            return seeds - 25;
        case 2:
            return seeds - 50;
        default:
            return seeds - 100 - 100 * (level - 3);
    }
}

int FieldData::GetNextLevelCurrentNeedSeedCount() {
    return LevelNeedCount(CurrentLevel()) - CurrentLevelLeaveSeedCount();
}

const std::string& FieldData::shopProduceMultiply() {
    // An empty text marks the value as not yet read.
    if (_shopProduceMultiply.empty()) {
        _shopProduceMultiply = PlayerPrefs::GetDecimal(KeyOf(Saved::ShopProduceMultiply), "1");
    }
    return _shopProduceMultiply;
}

void FieldData::SetShopProduceMultiply(std::string value) {
    // The save is written first because the last line moves the text out of value.
    PlayerPrefs::SetString(KeyOf(Saved::ShopProduceMultiply), value);
    PlayerPrefs::Save();
    _shopProduceMultiply = std::move(value);
}

int FieldData::shopProduceHalfTimes() {
    if (_shopProduceHalfTimes < 0) {
        _shopProduceHalfTimes =
            PlayerPrefs::GetIntInRange(KeyOf(Saved::ShopProduceHalfTimes), 0, 0, kMaxHalfTimes);
    }
    return _shopProduceHalfTimes;
}

void FieldData::SetShopProduceHalfTimes(int value) {
    // The member takes the clamped number and the save is written from the member, so the two
    // agree and a later load finds the value in range.
    _shopProduceHalfTimes = std::clamp(value, 0, kMaxHalfTimes);
    PlayerPrefs::SetInt(KeyOf(Saved::ShopProduceHalfTimes), _shopProduceHalfTimes);
    PlayerPrefs::Save();
}

float FieldData::shopReducePricePer() {
    if (_shopReducePricePer < 0.0f) {
        const std::string& key = KeyOf(Saved::ShopReducePricePer);
        float stored = PlayerPrefs::GetFloat(key, 1.0f);
        // Buffs only take percentages off 1: above it is a damaged save (and would carry the
        // prices out of the float range).
        _shopReducePricePer = std::isfinite(stored) ? std::clamp(stored, 0.01f, 1.0f) : 1.0f;
        // This also holds for a NaN, which is unequal to everything, so a replaced NaN is reported
        // as well.
        if (_shopReducePricePer != stored) {
            PlayerPrefs::ReportOddValue(key,
                                        StringMathShow::FloatToText(stored) + ", outside 0.01 to 1",
                                        StringMathShow::FloatToText(_shopReducePricePer));
        }
    }
    return _shopReducePricePer;
}

void FieldData::SetShopReducePricePer(float value) {
    // Written as a negated comparison so that a NaN, too, becomes 0.01. The floor keeps prices
    // above zero and keeps the member from going negative, which would mean "not read yet".
    if (!(value >= 0.01f)) {
        value = 0.01f;
    }
    _shopReducePricePer = value;
    PlayerPrefs::SetFloat(KeyOf(Saved::ShopReducePricePer), value);
    PlayerPrefs::Save();
}

float FieldData::PeriodBase() {
    float base = produceTimeBase;
    if (PlayerDataManager::HaveSeed()) {
        base /= 3.0f;
    }
    return base;
}

int FieldData::produceHalvings() {
    // With 60 animals (level 2) and one bought halving the period is halved three times, so a base
    // of 12 seconds becomes 1.5.
    return CurrentLevel() + shopProduceHalfTimes();
}

float FieldData::produceTime() {
    // Halving a float is exact until it leaves the normal range, so one scaling by 2^-n is
    // the same as n multiplications by 0.5.
    return std::ldexp(PeriodBase(), -produceHalvings());
}

std::string FieldData::produceCoinNumber() {
    return ProduceCoin();
}

// Output of one period: base × animals × bought multiplier × visitor buff, plus k times that
// product. A base of 10 with 30 animals, multiplier 3, no buff and k = 2 gives 900 + 1800 = 2700.
// The returned reference is to the cached text, which a later call may replace.
const std::string& FieldData::ProduceCoin() {
    if (produceCoinBaseFor_ != produceCoinBase || produceCoinBaseNumber_.empty()) {
        // The base is not among the inputs compared further down, so a new base has to invalidate
        // the finished result here.
        produceCoinValid_ = false;
        produceCoinBaseNumber_ = StringMathShow::MarkToNumberString(produceCoinBase);
        produceCoinBaseFor_ = produceCoinBase;
    }
    const int seeds = SeedCount();
    const std::string& multiply = shopProduceMultiply();
    const std::string_view buff = NPCBuffGroupManager::BuffMultiply();
    const std::string& k = SeedBonus();
    if (produceCoinValid_ && seeds == produceCoinSeeds_ && multiply == produceCoinMultiply_ &&
        buff == produceCoinBuff_ && k == produceCoinBonus_) {
        return produceCoin_;
    }
    produceCoinValid_ = false;  // stays so if the arithmetic below throws
    std::string x = StringMath::GetStringMultiply(produceCoinBaseNumber_,
                                                  ToDecimal(static_cast<std::uint64_t>(seeds)));
    if (multiply != "1") {
        x = StringMath::GetStringMultiply(x, multiply);
    }
    if (buff != "1") {
        x = StringMath::GetStringMultiply(x, buff);
    }
    // The bonus is added on top of x, so k = "0" leaves the output as it is, while k = "1" doubles
    // it.
    if (k != "0") {
        std::string bonus = StringMath::GetStringMultiply(x, k);
        x = StringMath::GetStringAdd(x, bonus);
    }
    // The inputs are recorded next to the result they belong to, and the valid flag is set last. A
    // new factor in the formula needs a recorded copy here and a comparison above, or changes to
    // it would go unnoticed.
    produceCoin_ = std::move(x);
    produceCoinSeeds_ = seeds;
    produceCoinMultiply_ = multiply;
    produceCoinBuff_ = buff;
    produceCoinBonus_ = k;
    produceCoinValid_ = true;
    return produceCoin_;
}

std::string FieldData::produceSpeedMarkNumber() {
    if (!IsAutoProduce()) {
        return "0";
    }
    return autoProduceSpeedMarkNumber();
}

// Coins per second as if the field were automatic, whether or not it is; produceSpeedMarkNumber is
// the one that gives 0 for a manual field.
std::string FieldData::autoProduceSpeedMarkNumber() {
    std::string perPeriod = StringMathShow::NumberToMarkString(produceCoinNumber());
    // When enough halvings shrink the period to zero this division gives infinity, which the test
    // below sends to the exact count.
    const float rate = 1.0f / produceTime();
    try {
        if (std::isfinite(rate)) {
            return StringMathShow::GetMarkStringMultiply(perPeriod,
                                                         StringMathShow::FloatToFixed8(rate));
        }
    } catch (const std::exception&) {
        // Beyond the float range: fall through to the exact count below.
    }
    // Periods so short that their rate leaves the float range: periods per second exactly.
    float leftover = 0.0f;
    // Counts the whole periods that fit into one second; the time left over is not used.
    std::string perSecond = PeriodCount(1.0f, PeriodBase(), produceHalvings(), leftover);
    return StringMathShow::NumberToMarkString(
        StringMath::GetStringMultiply(StringMathShow::MarkToNumberString(perPeriod), perSecond));
}

std::string FieldData::produceSpeedStringNumber() {
    return StringMathShow::MarkToNumberString(produceSpeedMarkNumber());
}

float FieldData::produceBarPer() {
    const float period = produceTime();
    if (period <= minTime) {
        return 1.0f;
    }
    return cdTime / period;
}

const std::string& FieldData::currentCoin() {
    if (_currentCoin.empty()) {
        _currentCoin = PlayerPrefs::GetDecimal(KeyOf(Saved::CurrentCoin), "0");
    }
    return _currentCoin;
}

void FieldData::SetCurrentCoin(std::string value) {
    PlayerPrefs::SetString(KeyOf(Saved::CurrentCoin), value);
    PlayerPrefs::Save();
    _currentCoin = std::move(value);
}

// Looks only at the text, which avoids any number arithmetic: everything except an empty text and
// a lone "0" counts as coins. It relies on amounts having no leading zeros.
bool FieldData::haveCoin() {
    const std::string& coin = currentCoin();
    return coin.size() >= 2 || (coin.size() == 1 && coin[0] != '0');
}

// The party doubling is applied on reading and never stored. What counts is whether a party is on
// when the coins are collected, not when they were produced.
std::string FieldData::currentCoinReal() {
    if (GiftBalloonManager::IsParty()) {
        return StringMath::GetStringMultiply(currentCoin(), "2");
    }
    return currentCoin();
}

std::string FieldData::currentCoinMarkNumber() {
    if (GiftBalloonManager::IsParty()) {
        return StringMathShow::NumberToMarkString(currentCoinReal());
    }
    return StringMathShow::NumberToMarkString(currentCoin());  // no copy of the amount
}

std::string FieldData::unLockPriceNumber() const {
    if (unLockPriceFor_ != unLockPrice || unLockPriceNumber_.empty()) {
        unLockPriceNumber_ = StringMathShow::MarkToNumberString(unLockPrice);
        unLockPriceFor_ = unLockPrice;
    }
    return unLockPriceNumber_;
}

int FieldData::currentAnimalID() const {
    // This is the saved number as it stands; currentAnimal is the one that keeps it within the
    // animal list.
    return PlayerPrefs::GetInt(KeyOf(Saved::AnimalID), 0);
}

void FieldData::SetCurrentAnimalID(int value) {
    PlayerPrefs::SetInt(KeyOf(Saved::AnimalID), value);
    PlayerPrefs::Save();
}

const FieldAnimal& FieldData::currentAnimal() const {
    const int last = static_cast<int>(animalList.size()) - 1;
    // The upper bound is held at 0 so that the range stays valid for an empty list; the at() below
    // then throws instead of reading past the end.
    const int index = PlayerPrefs::GetIntInRange(KeyOf(Saved::AnimalID), 0, 0, std::max(last, 0));
    return animalList.at(static_cast<std::size_t>(index));
}

// Price of one animal: base price × growth curve × price factor. The index is the number of
// animals already owned, at least 1, and the curve starts at 0, so the first purchase costs the
// base price times the factor.
std::string FieldData::GetSeedPriceUnit(int seedIndex) {
    const float factor = shopReducePricePer();
    // Every cached price contains both the factor and the base, so a change of either one drops
    // them all.
    if (factor != pricesFactor_ || seedBasePrice != pricesBase_) {
        prices_.clear();
        pricesFactor_ = factor;
        pricesBase_ = seedBasePrice;
        pricesFactorText_ = StringMathShow::FloatToText(factor);
    }
    if (const auto it = prices_.find(seedIndex); it != prices_.end()) {
        return it->second;
    }
    std::string price = StringMathShow::GetMarkStringMultiply(
        StringMathShow::GetMarkStringMultiply(seedBasePrice,
                                              DataConfig::SeedPriceBase(seedIndex - 1)),
        pricesFactorText_);
    // Keeps the cache bounded by starting over; price is a separate copy and is not affected.
    if (prices_.size() >= 1024) {
        prices_.clear();
    }
    prices_.emplace(seedIndex, price);
    return price;
}

std::string FieldData::GetCurrentSeedPrice() {
    return GetSeedPriceUnit(SeedCount());
}

std::string FieldData::GetCurrentNextIndexPrice(int count) {
    std::string total = "0";
    const int seeds = SeedCount();
    // A field with 5 animals sums the prices for indexes 5 to 14 when ten are asked for. A count
    // of zero or less leaves the total at "0".
    for (int i = 0; i < count; ++i) {
        total = StringMathShow::GetMarkStringAdd(total, GetSeedPriceUnit(seeds + i));
    }
    return total;
}

std::string FieldData::GetNextTenIndexPrice() {
    return GetCurrentNextIndexPrice(10);
}

std::string FieldData::GetNextLevelNeedPrice() {
    return GetCurrentNextIndexPrice(GetNextLevelCurrentNeedSeedCount());
}

// Buys one animal after another from a copy of the shown coins until the next is too dear or 100
// are reached; nothing is actually spent. With 10 coins and prices 3, 4 and 5 it takes two, stops
// with 3 left, and reports 2 animals for 7.
void FieldData::GetMaxAddIndexAndPrice(int& addCount, std::string& needPrice) {
    // The coins shown and every price are in display form: read once each and summed in
    // machine words (MarkAmount gives what the mark-text sums give, without reading and
    // writing texts of hundreds of letters a hundred times).
    auto read = [](const std::string& text) {
        MarkAmount amount;
        // A text that cannot be read directly is first brought into regular form and then read
        // again.
        if (!MarkAmount::Read(text, amount)) {
            MarkAmount::Read(StringMathShow::MarkStringToRule(text), amount);
        }
        return amount;
    };
    MarkAmount budget = read(PlayerDataManager::PlayerCoinsMarkNumber());
    MarkAmount total;
    const int seeds = SeedCount();
    int i = 0;
    // The price of animal seeds + i, worked out once for both of the loop's tests.
    std::string priceText = GetSeedPriceUnit(seeds);
    MarkAmount price = read(priceText);
    while (!budget.IsZero()) {
        if (MarkAmount::Compare(budget, price) >= 0) {
            total = total.Plus(price);
            budget.Minus(price, budget);
            ++i;
            priceText = GetSeedPriceUnit(seeds + i);
            price = read(priceText);
        }
        if (i >= 100 || MarkAmount::Compare(budget, price) < 0) {
            break;
        }
    }
    addCount = i;
    // When nothing is affordable, needPrice holds the price of the next animal while addCount is
    // 0, so a caller must not take needPrice as the cost of addCount animals.
    needPrice = total.IsZero() ? std::move(priceText) : total.Show();
}

// Counts the whole periods of base × 2^-halvings seconds in the accrued time and returns the rest
// in leftover. For 10 seconds, base 3 and one halving the period is 1.5, so the count is 6 and the
// leftover 1.
std::string FieldData::PeriodCount(float accrued, float base, int halvings, float& leftover) {
    leftover = accrued;
    // Input without a usable period or time counts nothing, and leftover keeps the accrued time
    // set above. The negated comparisons also catch NaN.
    if (!(accrued > 0.0f) || !(base > 0.0f) || !std::isfinite(accrued) || !std::isfinite(base)) {
        return "0";
    }
    // accrued = ma * 2^ea and base = mb * 2^eb with 24-bit integer mantissas, so the count is
    // floor(ma * 2^k / mb) with k = ea - eb + halvings: exact, in machine words while it fits.
    int ea = 0;
    int eb = 0;
    // frexp gives a fraction from 0.5 up to 1, and 24 bits hold a float's whole mantissa, so the
    // conversion loses nothing. Both sides are scaled by 2^24, which cancels in the quotient.
    const auto ma = static_cast<std::uint64_t>(std::ldexp(std::frexp(accrued, &ea), 24));
    const auto mb = static_cast<std::uint64_t>(std::ldexp(std::frexp(base, &eb), 24));
    const std::int64_t k = static_cast<std::int64_t>(ea) - eb + halvings;
    std::string count;
    // A mantissa is below 2^24, so shifting it by up to 39 bits stays below 2^63 and fits the
    // 64-bit word. Beyond that, decimal strings take over.
    if (k >= 0 && k <= 39) {
        count = ToDecimal((ma << k) / mb);
    } else if (k > 39) {
        count = StringMath::GetStringDivide(
            StringMath::GetStringMultiply(ToDecimal(ma), PowerOfTwo(k)), ToDecimal(mb));
    } else if (k > -40) {
        // A negative k moves the shift to the divisor, where the same 39-bit limit applies.
        count = ToDecimal(ma / (mb << -k));
    } else {
        // The divisor would be at least 2^63 here, far above any mantissa, so not even one period
        // fits.
        count = "0";
    }
    // The time left in the unfinished period, exact in double (fmod is exact); a period too
    // short for a double leaves nothing measurable.
    const double period = std::ldexp(static_cast<double>(base), -halvings);
    leftover =
        period > 0.0 ? static_cast<float>(std::fmod(static_cast<double>(accrued), period)) : 0.0f;
    return count;
}

void FieldData::AddToCurrentCoin(const std::string& amount, const std::string& count) {
    // A single period is the usual small step and needs no multiplication.
    if (count == "1") {
        SetCurrentCoin(StringMath::GetStringAdd(currentCoin(), amount));
    } else {
        SetCurrentCoin(
            StringMath::GetStringAdd(currentCoin(), StringMath::GetStringMultiply(amount, count)));
    }
}

void FieldData::DataUpdate() {
    if (!IsOpen()) {
        return;
    }
    const bool automatic = IsAutoProduce();
    const float period = produceTime();
    // A manual field with waiting coins is put back to a full clock, so it passes the test below
    // on each update and has its coins set anew. The waiting amount therefore follows the current
    // multipliers until it is collected.
    if (!automatic && haveCoin()) {
        cdTime = period;  // the clock stands full until the player collects
    }
    cdTime += Time::deltaTime();
    if (cdTime < period) {
        return;
    }
    if (automatic) {
        float leftover = 0.0f;
        // One long frame can hold many periods, so they are counted rather than assumed to be one,
        // and the unfinished part carries over to the next frame.
        std::string count = PeriodCount(cdTime, PeriodBase(), produceHalvings(), leftover);
        cdTime = leftover;
        if (count != "0") {
            AddToCurrentCoin(ProduceCoin(), count);
        }
    } else {
        cdTime = period;
        // Sets the amount instead of adding to it: a manual field never holds more than one
        // period's output.
        SetCurrentCoin(ProduceCoin());
    }
}

void FieldData::GetCoin() {
    // The payment must come before the reset, since currentCoinReal reads the amount that the next
    // line sets to zero.
    PlayerDataManager::AddCoin(currentCoinReal());
    SetCurrentCoin("0");
    // A manual field starts its next period at collection, while an automatic one keeps the
    // progress it has made.
    if (!IsAutoProduce()) {
        cdTime = 0.0f;
    }
}

void FieldData::AddTimeCoin(int secPass) {
    if (!IsOpen()) {
        return;
    }
    // Done before the early return because a manual field, whose speed is "0", still gets its
    // clock advanced. Capped at one period, it can at most stand full, and the next DataUpdate
    // then sets its coins.
    cdTime = std::min(static_cast<float>(secPass), produceTime());
    std::string speed = produceSpeedStringNumber();
    // The test on secPass also protects the unsigned conversion below, where a negative number
    // would turn into a huge one.
    if (speed == "0" || secPass <= 0) {
        return;
    }
    // Time away is paid by speed: 40 coins per second over 90 seconds add 3600.
    AddToCurrentCoin(speed, ToDecimal(static_cast<std::uint64_t>(secPass)));
}

// Going through the setters resets the save and the cached members together. The cached output and
// prices need no clearing, because they are checked against these values when next asked for.
void FieldData::CleanData() {
    SetCurrentCoin("0");
    SetCurrentAnimalID(0);
    SetIsOpen(false);
    SetSeedCount(1);
    SetShopProduceMultiply("1");
    SetShopProduceHalfTimes(0);
    SetShopReducePricePer(1.0f);
}
