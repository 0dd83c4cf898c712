#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BoughtRun.h"
#include "economy/BuffUnit.h"
#include "economy/ShopListStart.h"
#include "platform/engine/object/Component.h"

// The seed shop: the rows of a shipped table, then without end generated groups of all-fields
// profit doublers, three per mark. Like the coin shop it lists the first ten units that are
// not bought and whose field is open.
//
// Table: one row a line (line feed, carriage return or both), fields separated by ";":
// target;price;effect;amount, e.g. FieldAll;5;Profit;2 or Field2;1K;GetSeed;10. Lines with
// fewer than four fields are skipped; names match without regard to case.
//
// The generated offers are bought one after another, as many as the seeds reach: their bought
// flags are saved together as one count (kBoughtRunKey, see BoughtRun), an offer bought out of
// turn under its own key until the count reaches it.
class ShopSeedDataManager : public Component {
public:
    static constexpr const char* kBoughtRunKey = "ShopSeedBoughtCount";
    // The most generated offers the count holds: 50,000 marks' worth, more than seeds of a
    // hundred thousand digits buy. Offers past it keep flags of their own.
    static constexpr std::size_t kMostBoughtInRun = 150'000;

    std::string textAsset;                        // the table's text
    std::string textAssetName = "seed_shop.txt";  // named in errors
    std::vector<BuffUnitPtr> shopSeedUnitList;

    // The rows of a table; a row that names no member, has an unreadable price or an amount
    // its effect cannot use (IsUsableBuffValue) throws ContentError naming `source` and the
    // line.
    static std::vector<BuffUnitPtr> ParseTable(std::string_view text, const std::string& source);

    // Reads the table (once, as the scene starts). A table with an error is logged and
    // leaves the list to the generated groups.
    void ReadData();
    void AddMarkUnitGroup();
    const std::vector<BuffUnitPtr>& firstTenShopSeedList();
    std::string FirstPrice();
    bool CanBuyFirst();
    int markUnitIndex() const { return markUnitIndex_; }
    // The sale's reset: every unit not bought (saved), the generated offers of the run given
    // back at once, without visiting them one by one.
    void CleanData();

protected:
    void Awake() override;

private:
    std::vector<BuffUnitPtr> shopTenList;
    int markUnitIndex_ = 0;
    bool read_ = false;
    std::size_t tableRows_ = 0;  // the list's units before the generated ones
    std::shared_ptr<BoughtRun> boughtRun_ =
        std::make_shared<BoughtRun>(kBoughtRunKey, kMostBoughtInRun);
    ShopListStart listStart_;
};
