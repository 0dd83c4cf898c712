/*
 * Turns a shop offer, given as target, effect, value and price, into its texts, its bought flag
 * and its effect on the fields. The flag is read lazily and lives in one of two places: the shared
 * BoughtRun, or a "HaveGet" row of the offer's own. The methods that read or change it first call
 * ForgetResetRun, directly or through haveGet, because a run can be reset without telling its
 * offers. Buy records the flag, collects the target fields and changes their stored factors, while
 * CleanData gives back the flag alone.
 */
#include "economy/BuffUnit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "economy/BoughtRun.h"
#include "economy/EconomyHooks.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// A name's position is its enum value, and for the first nine also the index into the group's
// unitList. The names go into the save keys, so renaming one loses the flags saved under it.
constexpr std::array<std::string_view, 10> kObjectNames = {"Field0", "Field1",  "Field2", "Field3",
                                                           "Field4", "Field5",  "Field6", "Field7",
                                                           "Field8", "FieldAll"};
// Indexed by enum value and used in save keys in the same way, so order and spelling both have to
// stay.
constexpr std::array<std::string_view, 6> kTypeNames = {"AutoProduce", "Profit",         "SeedPer",
                                                        "HalfTime",    "ReducePricePer", "GetSeed"};

// Returns a view into the caller's text, empty when there is nothing but whitespace. The casts are
// needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Accepts a member's name in any letter case or its number in decimal, ignoring outer whitespace.
// Among the objects " field3 " and "3" both give 3 and "9" gives FieldAll, while "10", "-1" and
// "3x" give nothing: the number has to fill the whole text and lie inside the table.
template <std::size_t N>
std::optional<int> ParseMember(std::string_view text,
                               const std::array<std::string_view, N>& names) {
    text = Trim(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringCase(text, names[i])) {
            return static_cast<int>(i);
        }
    }
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0 &&
        value < static_cast<int>(N)) {
        return value;
    }
    return std::nullopt;
}

// Reads the leading number and ignores what follows, so "5%" gives 5. Text without a number, or
// one out of range, gives 0, which leaves a sum unchanged.
float ParseFloat(std::string_view text) {
    float value = 0.0f;
    text = Trim(text);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0f;
}

std::int32_t ParseInt(std::string_view text) {
    std::int32_t value = 0;
    text = Trim(text);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

}  // namespace

std::string_view BuffObjectName(BuffObject value) {
    return kObjectNames.at(static_cast<std::size_t>(value));
}
std::string_view BuffTypeName(BuffType value) {
    return kTypeNames.at(static_cast<std::size_t>(value));
}
std::string_view MoneyTypeName(MoneyType value) {
    return value == MoneyType::Coin ? "Coin" : "Seed";
}

// Stricter than the parsers Buy uses: no outer spaces and no trailing characters are accepted.
// AutoProduce and HalfTime pass with any text because their effect never reads the value.
bool IsUsableBuffValue(BuffType type, std::string_view value) {
    switch (type) {
        // Digits only, of any length, since the factor is multiplied as text. All zeros are
        // refused because they would wipe out the field's output factor.
        case BuffType::Profit:
            return !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
                   value.find_first_not_of('0') != std::string::npos;
        case BuffType::SeedPer:
        // from_chars also reads "nan" and "inf"; the two range comparisons turn both away.
        case BuffType::ReducePricePer: {
            float points = 0.0f;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
            return !value.empty() && error == std::errc() && end == value.data() + value.size() &&
                   points >= 0.0f && points <= 100.0f;
        }
        case BuffType::GetSeed: {
            std::int32_t animals = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), animals);
            return !value.empty() && error == std::errc() && end == value.data() + value.size() &&
                   animals >= 1 && animals <= 1'000'000;
        }
        case BuffType::AutoProduce:
        case BuffType::HalfTime:
            return true;
    }
    return false;
}

std::optional<BuffObject> ParseBuffObject(std::string_view text) {
    std::optional<int> value = ParseMember(text, kObjectNames);
    return value ? std::optional<BuffObject>(static_cast<BuffObject>(*value)) : std::nullopt;
}

std::optional<BuffType> ParseBuffType(std::string_view text) {
    std::optional<int> value = ParseMember(text, kTypeNames);
    return value ? std::optional<BuffType>(static_cast<BuffType>(*value)) : std::nullopt;
}

BuffUnit::BuffUnit(BuffObject object, BuffType type, std::string value, MoneyType money,
                   std::string price)
    : buffObject(object),
      buffType(type),
      buffValue(std::move(value)),
      moneyType(money),
      payValue(std::move(price)) {}

// Field3, Profit and a price of "10" give "Field3Profit10". Value and currency are not part of it,
// so editing those keeps an offer's flag, while a new price starts a fresh one.
std::string BuffUnit::key() const {
    std::string key(BuffObjectName(buffObject));
    key += BuffTypeName(buffType);
    key += payValue;
    return key;
}

// Compares the reset count noted on joining with the run's present one: noted 2, now 3 means the
// run was emptied since, so the offer is no longer bought. The flag becomes 0 rather than -1,
// which spares a lookup in the save.
void BuffUnit::ForgetResetRun() const {
    if (inRun_ && run_->Resets() != runResets_) {
        inRun_ = false;
        _haveGet = 0;
    }
}

// -1 means not read yet. The run is asked before the offer's own row, and the answer is cached
// together with the run's reset count, so that a later reset can be noticed.
bool BuffUnit::haveGet() const {
    ForgetResetRun();
    if (_haveGet == -1) {
        if (run_ && run_->Covers(runIndex_)) {
            _haveGet = 1;
            inRun_ = true;
            runResets_ = run_->Resets();
        } else {
            _haveGet = PlayerPrefs::GetFlag("HaveGet" + key(), false) ? 1 : 0;
        }
    }
    return _haveGet != 0;
}

void BuffUnit::SetHaveGet(bool value) {
    ForgetResetRun();
    // Counts only a flag known to be 1; giving back one still at -1 is not counted.
    if (_haveGet == 1 && !value) {
        ++givenBack_;
    }
    _haveGet = value ? 1 : 0;
    if (value) {
        // A bought offer leaves the shop's list: its price (which can have as many digits as
        // the player's seeds) is not asked for again.
        std::string().swap(payNumberCache_);
        payNumberFor_.clear();
        // An offer already in the run must not call Extend, which would refuse an index below the
        // count. With a count of 4, buying offer 4 makes it 5, whereas buying offer 6 is refused
        // and falls through to a row of its own.
        if (run_ && (inRun_ || run_->Extend(runIndex_))) {
            inRun_ = true;  // saved with the run
            runResets_ = run_->Resets();
            return;
        }
    } else if (inRun_) {
        inRun_ = false;  // nothing of its own was saved; the run must end before it
        run_->Cut(runIndex_);
        return;
    }
    PlayerPrefs::SetInt("HaveGet" + key(), _haveGet);
    PlayerPrefs::Save();
}

// Attach the run before the flag is first read: a cached flag is not looked up again here.
void BuffUnit::KeepFlagInRun(std::shared_ptr<BoughtRun> run, std::size_t index) {
    run_ = std::move(run);
    runIndex_ = index;
}

// Moves a flag from the offer's own row into the run once the run has grown up to it. The order of
// the tests matters: haveGet brings inRun_ up to date before it is tested, and Extend comes last
// because it changes the saved count.
bool BuffUnit::JoinRun() {
    if (!run_ || !haveGet() || inRun_ || !run_->Extend(runIndex_)) {
        return false;
    }
    inRun_ = true;
    runResets_ = run_->Resets();
    // The run has already been saved with this offer in it, so stopping here leaves the purchase
    // recorded twice rather than lost.
    PlayerPrefs::DeleteKey("HaveGet" + key());
    PlayerPrefs::Save();
    return true;
}

// The reverse of JoinRun for an offer that stays bought: it gets its own row again, and the run's
// count is left alone.
void BuffUnit::LeaveRun() {
    ForgetResetRun();
    if (!inRun_) {
        return;
    }
    inRun_ = false;
    PlayerPrefs::SetInt("HaveGet" + key(), 1);
    PlayerPrefs::Save();
}

// Null for FieldAll, without a group, past the end of its list or when the listed unit is gone, so
// callers have to test the result.
FieldUnit* BuffUnit::fieldUnit() const {
    if (buffObject == BuffObject::FieldAll) {
        return nullptr;
    }
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (group == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(buffObject);
    return index < group->unitList.size() ? group->unitList[index].Get() : nullptr;
}

// True only for a field that was found and is closed; a field that cannot be found counts as not
// locked.
bool BuffUnit::TargetsLockedField() const {
    if (buffObject == BuffObject::FieldAll) {
        return false;
    }
    FieldUnit* field = fieldUnit();
    return field != nullptr && field->fieldData != nullptr && !field->fieldData->IsOpen();
}

// FieldAll and a field that cannot be resolved share the same word for "all". The empty-list test
// comes first because currentAnimal needs an animal to return.
LocalText BuffUnit::objectNameText() const {
    FieldUnit* field = fieldUnit();
    if (field == nullptr || field->fieldData == nullptr || field->fieldData->animalList.empty()) {
        return LocalText("所有");
    }
    return LocalText(field->fieldData->currentAnimal().animalName);
}

std::string BuffUnit::objectName() const {
    return objectNameText().Resolve();
}

// Arguments fill the placeholders in the order they are added: the name is {0} and the figure {1},
// even where the sentence puts {1} first. SeedPer has no name, so its figure is {0}.
LocalText BuffUnit::describeText() const {
    switch (buffType) {
        case BuffType::AutoProduce:
            return LocalText("执行{0}自动生产").With(objectNameText());
        case BuffType::Profit:
            return LocalText("{0}利润x{1}").With(objectNameText()).WithFigure(buffValue);
        case BuffType::SeedPer:
            return LocalText("幼仔利润增强{0}%").WithFigure(buffValue);
        case BuffType::HalfTime:
            return LocalText("减少所有生产时间50%");
        case BuffType::ReducePricePer:
            return LocalText("降低{0}价格{1}%").With(objectNameText()).WithFigure(buffValue);
        case BuffType::GetSeed:
            return LocalText("{1}个{0}立即送出").With(objectNameText()).WithFigure(buffValue);
    }
    return {};
}

std::string BuffUnit::describe() const {
    return describeText().Resolve();
}

std::string BuffUnit::buffValueShow() const {
    switch (buffType) {
        case BuffType::Profit:
            return "x" + buffValue;
        case BuffType::SeedPer:
        case BuffType::ReducePricePer:
            return buffValue + "%";
        case BuffType::HalfTime:
            return "50%";
        case BuffType::GetSeed:
            return buffValue;
        case BuffType::AutoProduce:
            return {};
    }
    return {};
}

// Converted on first use and again when payValue changes. The reference is good only until then or
// until the offer is bought, which empties the cache.
const std::string& BuffUnit::payNumber() const {
    if (payNumberFor_ != payValue || payNumberCache_.empty()) {
        payNumberCache_ = StringMathShow::MarkToNumberString(payValue);
        payNumberFor_ = payValue;
    }
    return payNumberCache_;
}

float BuffUnit::removeMarkValue() const {
    return ParseFloat(StringMathShow::GetUnitNumberByMarkNumber(payValue));
}

// Takes no payment and does not look at haveGet, so a second call applies the effect a second
// time.
void BuffUnit::Buy() {
    SetHaveGet(true);
    std::vector<FieldData*> targets;
    FieldGroupManager* group = FieldGroupManager::Instance();
    if (buffObject == BuffObject::FieldAll) {
        if (group != nullptr) {
            for (const Ref<FieldUnit>& field : group->unitList) {
                if (field && field->fieldData != nullptr) {
                    targets.push_back(field->fieldData);
                }
            }
        }
        // The seed rate belongs to the player, so it is raised once here and not per field: a
        // value of "5" takes 0.02 to 0.07.
        if (buffType == BuffType::SeedPer) {
            PlayerDataManager::SetShopSeedPer(PlayerDataManager::shopSeedPer() +
                                              ParseFloat(buffValue) / 100.0f);
        }
    } else if (FieldUnit* field = fieldUnit(); field != nullptr && field->fieldData != nullptr) {
        targets.push_back(field->fieldData);
    }
    for (FieldData* data : targets) {
        switch (buffType) {
            case BuffType::Profit:
                data->SetShopProduceMultiply(
                    StringMath::GetStringMultiply(data->shopProduceMultiply(), buffValue));
                break;
            case BuffType::HalfTime:
                data->SetShopProduceHalfTimes(data->shopProduceHalfTimes() + 1);
                break;
            // Percentage points are subtracted, not compounded: two purchases of 10 take the
            // factor from 1.0 to 0.8.
            case BuffType::ReducePricePer:
                data->SetShopReducePricePer(data->shopReducePricePer() -
                                            ParseFloat(buffValue) / 100.0f);
                break;
            case BuffType::GetSeed:
                // In 64 bits: the count saturates at the field's bound instead of overflowing.
                data->SetSeedCount(static_cast<int>(std::clamp<std::int64_t>(
                    static_cast<std::int64_t>(data->SeedCount()) + ParseInt(buffValue), 1,
                    FieldData::kMaxSeedCount)));
                break;
            case BuffType::AutoProduce:
            case BuffType::SeedPer:
                break;
        }
    }
    // Runs once, after all targets have changed, and only if a hook is set.
    if (EconomyHooks::reflashProduceSpeed) {
        EconomyHooks::reflashProduceSpeed();
    }
}

void BuffUnit::CleanData() {
    // Has to come before the test below: an offer bought through a run that was since reset still
    // caches 1, and this turns it into 0, so nothing is written for it.
    ForgetResetRun();
    // Known not to be bought: nothing is saved under its key (only listed units are ever bought,
    // and a sale gives every listed one back), so the sale skips it without building its key.
    if (_haveGet == 0) {
        return;
    }
    SetHaveGet(false);
}
