#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/l10n/LocalText.h"

class BoughtRun;
class FieldUnit;

// What a buff acts on: one field (its index in the field list) or every field.
enum class BuffObject : std::int32_t {
    Field0 = 0,
    Field1,
    Field2,
    Field3,
    Field4,
    Field5,
    Field6,
    Field7,
    Field8,
    FieldAll = 9,
};

// What one purchase of a buff does.
enum class BuffType : std::int32_t {
    AutoProduce = 0,     // the field produces automatically from now on
    Profit = 1,          // output multiplier times buffValue (a decimal integer)
    SeedPer = 2,         // seed bonus per seed up by buffValue percentage points
    HalfTime = 3,        // production time halved once more
    ReducePricePer = 4,  // animal price factor down by buffValue percentage points
    GetSeed = 5,         // buffValue animals for the field at once
};

enum class MoneyType : std::int32_t { Coin = 0, Seed = 1 };

// Member names as the save and the shop tables write them.
std::string_view BuffObjectName(BuffObject value);
std::string_view BuffTypeName(BuffType value);
std::string_view MoneyTypeName(MoneyType value);
// A member name matched without regard to case and surrounding blanks, or the member's value
// as a decimal number; none when it is neither.
std::optional<BuffObject> ParseBuffObject(std::string_view text);
std::optional<BuffType> ParseBuffType(std::string_view text);

// Whether `value` is an amount a unit of this effect can apply: Profit a whole number of at
// least 1, SeedPer and ReducePricePer percentage points from 0 to 100, GetSeed a whole number
// of animals from 1 to a million; AutoProduce and HalfTime take none (anything is ignored).
// The shop tables are checked with it, so no bought unit can fail or stall later.
bool IsUsableBuffValue(BuffType type, std::string_view value);

// One purchasable buff of either shop, bought once. Its bought flag is saved under "HaveGet"
// followed by its key (target, effect and price), so units with equal content share one flag.
class BuffUnit {
public:
    BuffObject buffObject = BuffObject::FieldAll;
    BuffType buffType = BuffType::Profit;
    std::string buffValue;
    MoneyType moneyType = MoneyType::Coin;
    std::string payValue;  // the price as a mark number, e.g. 1.5K

    BuffUnit() = default;
    BuffUnit(BuffObject object, BuffType type, std::string value, MoneyType money,
             std::string price);

    // "{buffObject}{buffType}{payValue}", e.g. Field3AutoProduce500.
    std::string key() const;
    bool haveGet() const;
    void SetHaveGet(bool value);

    // The target field, or none for FieldAll units and when there is no field group.
    FieldUnit* fieldUnit() const;
    // The unit targets a single field that is not open: the shops keep it out of their
    // ten-lists until that field is unlocked.
    bool TargetsLockedField() const;
    // "所有" for all fields, else the display name of the target field's current animal: as
    // the player reads it (in any language) and in the current language.
    LocalText objectNameText() const;
    std::string objectName() const;
    // The offer's line in the shop ("{0}利润x{1}" ...), as the player reads it and in the
    // current language.
    LocalText describeText() const;
    std::string describe() const;
    std::string buffValueShow() const;
    // The price as a decimal string.
    const std::string& payNumber() const;
    // The number part of the price (2.5K gives 2.5).
    float removeMarkValue() const;

    // Marks the unit bought and applies its effect; payment is the shop's business.
    void Buy();
    // Not bought (saved). A unit known not to be bought has nothing saved: nothing to do.
    void CleanData();

    // The unit's bought flag is kept in a run of offers, at `index` there (the seed shop's
    // generated offers), instead of under its own key whenever the run reaches it.
    void KeepFlagInRun(std::shared_ptr<BoughtRun> run, std::size_t index);
    // A unit bought out of turn, with a flag of its own, whose turn in the run has come: the run
    // takes its flag over and its own row goes. False when there is nothing to take over.
    bool JoinRun();
    // The run was cut below this bought unit: it keeps its flag under its own key again.
    void LeaveRun();
    // How many times a bought unit was given back so far (by anyone): a shop that remembers
    // where its bought units end looks again from the start when this changed.
    static std::uint64_t GivenBackCount() { return givenBack_; }

private:
    // A flag held in a run that was given back as a whole since: not bought, nothing saved.
    void ForgetResetRun() const;

    mutable std::int32_t _haveGet = -1;
    mutable std::string payNumberCache_;
    mutable std::string payNumberFor_;  // the payValue the cache was made from
    std::shared_ptr<BoughtRun> run_;
    std::size_t runIndex_ = 0;
    mutable bool inRun_ = false;           // the flag is the run's, not saved under the unit's key
    mutable std::uint64_t runResets_ = 0;  // the run's Resets() when inRun_ was set
    static inline std::uint64_t givenBack_ = 0;
};

using BuffUnitPtr = std::shared_ptr<BuffUnit>;
