#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/BuffUnit.h"
#include "platform/engine/object/Component.h"

// The seed shop: the rows of a shipped table, then without end generated groups of all-fields
// profit doublers, three per mark. Like the coin shop it lists the first ten units that are
// not bought and whose field is open.
//
// Table: one row a line (line feed, carriage return or both), fields separated by ";":
// target;price;effect;amount, e.g. FieldAll;5;Profit;2 or Field2;1K;GetSeed;10. Lines with
// fewer than four fields are skipped; names match without regard to case.
class ShopSeedDataManager : public Component {
public:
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

protected:
    void Awake() override;

private:
    std::vector<BuffUnitPtr> shopTenList;
    int markUnitIndex_ = 0;
    bool read_ = false;
};
