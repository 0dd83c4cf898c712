/*
 * Fills the seed shop's list from the table once, then extends it by three generated doublers per
 * mark whenever the ten-list needs more. Indexes below tableRows_ belong to the table; the others
 * become positions in boughtRun_ by subtracting tableRows_, so nothing may be inserted in front or
 * removed. CleanData resets the bought flags of both kinds, and firstTenShopSeedList rebuilds the
 * list that FirstPrice and CanBuyFirst read.
 */
#include "economy/ShopSeedDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/TextTable.h"
#include "economy/ContentError.h"
#include "economy/FieldData.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Log.h"
#include "platform/engine/object/Ref.h"

// The first bad row throws, so the caller gets either the whole table or no rows. Fields after the
// fourth are ignored.
std::vector<BuffUnitPtr> ShopSeedDataManager::ParseTable(std::string_view text,
                                                         const std::string& source) {
    std::vector<BuffUnitPtr> rows;
    TextTable::ForEachLine(text, [&](int lineNumber, const std::vector<std::string_view>& fields) {
        if (fields.size() < 4) {
            return;  // blank lines and comments
        }
        std::optional<BuffObject> target = ParseBuffObject(fields[0]);
        if (!target) {
            throw ContentError(source, lineNumber,
                               "unknown target '" + std::string(fields[0]) + "'");
        }
        std::string price(fields[1]);
        if (!StringMathShow::IsMarkNumber(price)) {
            throw ContentError(source, lineNumber, "price '" + price + "' is not a mark number");
        }
        std::optional<BuffType> effect = ParseBuffType(fields[2]);
        if (!effect) {
            throw ContentError(source, lineNumber,
                               "unknown effect '" + std::string(fields[2]) + "'");
        }
        std::string amount(fields[3]);
        if (!IsUsableBuffValue(*effect, amount)) {
            throw ContentError(
                source, lineNumber,
                "amount '" + amount + "' does not suit " + std::string(BuffTypeName(*effect)));
        }
        rows.push_back(std::make_shared<BuffUnit>(*target, *effect, std::move(amount),
                                                  MoneyType::Seed, std::move(price)));
    });
    return rows;
}

void ShopSeedDataManager::Awake() {
    // The units share boughtRun_, so it can outlive this component; the Ref is tested before each
    // use. Positions count from the first generated offer: with 20 table rows, position 3 is list
    // index 23.
    boughtRun_->SetSpill([self = Ref<ShopSeedDataManager>(this)](std::size_t from, std::size_t to) {
        for (std::size_t i = from;
             self && i < to && self->tableRows_ + i < self->shopSeedUnitList.size(); ++i) {
            self->shopSeedUnitList[self->tableRows_ + i]->LeaveRun();
        }
    });
    ReadData();
}

void ShopSeedDataManager::ReadData() {
    if (read_) {
        return;
    }
    // Set before parsing, so a table that fails is not tried again.
    read_ = true;
    std::vector<BuffUnitPtr> rows;
    try {
        rows = ParseTable(textAsset, textAssetName);
    } catch (const ContentError& error) {
        Log::Error("SeedShop", error.what());
    }
    shopSeedUnitList.insert(shopSeedUnitList.end(), rows.begin(), rows.end());
    tableRows_ = shopSeedUnitList.size();
    // Generation starts at the last row's own mark, not the next: a table ending in 5M is followed
    // by 1M, 10M and 100M. Without rows it starts at index 0.
    markUnitIndex_ = rows.empty()
                         ? 0
                         : StringMathShow::MarkToIndex(
                               StringMathShow::GetUnitMarkByMarkNumber(rows.back()->payValue));
}

void ShopSeedDataManager::AddMarkUnitGroup() {
    const std::string mark = StringMathShow::GetMarkByIndex(markUnitIndex_);
    for (const char* power : {"1", "10", "100"}) {
        auto unit = std::make_shared<BuffUnit>(BuffObject::FieldAll, BuffType::Profit, "2",
                                               MoneyType::Seed, power + mark);
        // Must come before the push, while the list's size is still this unit's own index. With 20
        // table rows the first generated unit gets position 0, the second group's first gets 3.
        unit->KeepFlagInRun(boughtRun_, shopSeedUnitList.size() - tableRows_);
        shopSeedUnitList.push_back(std::move(unit));
    }
    ++markUnitIndex_;
}

void ShopSeedDataManager::CleanData() {
    // The count has to be read while the run still holds it.
    const std::size_t held = boughtRun_->Count();
    boughtRun_->Reset();
    listStart_.Forget();
    // The table's rows and the generated offers past the run; the run's are given back with it.
    const std::size_t runEnd = std::min(shopSeedUnitList.size(), tableRows_ + held);
    for (std::size_t i = 0; i < std::min(tableRows_, shopSeedUnitList.size()); ++i) {
        shopSeedUnitList[i]->CleanData();
    }
    // With 20 table rows, 50 held and 90 units, 0 to 19 were cleaned above and 70 to 89 are
    // cleaned here. A count reaching past the units generated so far leaves nothing for this loop.
    for (std::size_t i = runEnd; i < shopSeedUnitList.size(); ++i) {
        shopSeedUnitList[i]->CleanData();
    }
}

const std::vector<BuffUnitPtr>& ShopSeedDataManager::firstTenShopSeedList() {
    listStart_.Check();
    shopTenList.clear();
    // Units waiting for their field, before the start, come first in the list's order.
    listStart_.VisitParked([this](std::size_t index) {
        const BuffUnitPtr& unit = shopSeedUnitList[index];
        if (unit->haveGet()) {
            return false;
        }
        // A parked index lies before the start, so the walk below cannot list the same unit twice.
        if (shopTenList.size() < 10 && !unit->TargetsLockedField()) {
            shopTenList.push_back(unit);
        }
        return true;
    });
    std::size_t i = listStart_.start();
    while (shopTenList.size() < 10) {
        // Every generated group holds three all-fields units: the walk always ends.
        while (i >= shopSeedUnitList.size()) {
            AddMarkUnitGroup();
        }
        BuffUnit& unit = *shopSeedUnitList[i];
        const bool bought = unit.haveGet();
        const bool waits = !bought && unit.TargetsLockedField();
        if (bought) {
            unit.JoinRun();  // bought out of turn earlier: the run has reached it
        } else if (!waits) {
            shopTenList.push_back(shopSeedUnitList[i]);
        }
        // The first offer listed pins the start, so the next walk meets the bought ones behind it
        // again.
        listStart_.Passed(i, bought, waits);
        ++i;
    }
    return shopTenList;
}

std::string ShopSeedDataManager::FirstPrice() {
    if (shopTenList.empty()) {
        firstTenShopSeedList();
    }
    // The list is not empty here: building it goes on until it holds ten offers.
    return shopTenList.front()->payNumber();
}

// Answers from the ten-list as last built; the call that has to build it returns false whatever
// the seeds.
bool ShopSeedDataManager::CanBuyFirst() {
    if (shopTenList.empty()) {
        firstTenShopSeedList();
        return false;
    }
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerSeeds(),
                                           shopTenList.front()->payNumber()) >= 0;
}
