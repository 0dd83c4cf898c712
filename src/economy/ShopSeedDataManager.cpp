/*
 * Turns the seed table into shop units and extends them with generated groups as the walk for ten
 * listable units needs more. ReadData also sets the mark at which generation starts, so it belongs
 * before the first walk. The price queries work on the list that walk last built.
 */
#include "economy/ShopSeedDataManager.h"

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

std::vector<BuffUnitPtr> ShopSeedDataManager::ParseTable(std::string_view text,
                                                         const std::string& source) {
    std::vector<BuffUnitPtr> rows;
    TextTable::ForEachLine(text, [&](int lineNumber, const std::vector<std::string_view>& fields) {
        if (fields.size() < 4) {
            return;  // blank lines and comments
        }
        std::optional<BuffObject> target = ParseBuffObject(fields[0]);
        if (!target) {
            // Throwing here leaves ParseTable altogether, so one bad row discards the rows already
            // parsed.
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
        // The constructor takes the amount before the price, the reverse of the table:
        // Field2;1K;GetSeed;10 passes "10" and then "1K".
        rows.push_back(std::make_shared<BuffUnit>(*target, *effect, std::move(amount),
                                                  MoneyType::Seed, std::move(price)));
    });
    return rows;
}

void ShopSeedDataManager::Awake() {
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
    // Generation starts at the mark of the last row, not the one after it: a table ending at 50K
    // is followed by 1K, 10K and 100K. Without rows it starts at index 0.
    markUnitIndex_ = rows.empty()
                         ? 0
                         : StringMathShow::MarkToIndex(
                               StringMathShow::GetUnitMarkByMarkNumber(rows.back()->payValue));
}

void ShopSeedDataManager::AddMarkUnitGroup() {
    const std::string mark = StringMathShow::GetMarkByIndex(markUnitIndex_);
    // Marks are a thousand apart, so these three powers keep prices rising tenfold across groups:
    // 100K is followed by 1M.
    for (const char* power : {"1", "10", "100"}) {
        shopSeedUnitList.push_back(std::make_shared<BuffUnit>(
            BuffObject::FieldAll, BuffType::Profit, "2", MoneyType::Seed, power + mark));
    }
    ++markUnitIndex_;
}

const std::vector<BuffUnitPtr>& ShopSeedDataManager::firstTenShopSeedList() {
    shopTenList.clear();
    std::size_t i = 0;
    while (shopTenList.size() < 10) {
        // Every generated group holds three all-fields units: the walk always ends.
        while (i >= shopSeedUnitList.size()) {
            AddMarkUnitGroup();
        }
        const BuffUnit& unit = *shopSeedUnitList[i];
        // Units of locked fields are passed over but stay in the list, so they appear at their old
        // place once the field opens.
        if (!unit.haveGet() && !unit.TargetsLockedField()) {
            shopTenList.push_back(shopSeedUnitList[i]);
        }
        ++i;
    }
    return shopTenList;
}

std::string ShopSeedDataManager::FirstPrice() {
    if (shopTenList.empty()) {
        firstTenShopSeedList();
    }
    // The front exists here because the walk returns only with ten units.
    return shopTenList.front()->payNumber();
}

// The first call without a list builds it and answers false; later calls compare the seeds with
// the first price of the list last built.
bool ShopSeedDataManager::CanBuyFirst() {
    if (shopTenList.empty()) {
        firstTenShopSeedList();
        return false;
    }
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerSeeds(),
                                           shopTenList.front()->payNumber()) >= 0;
}
