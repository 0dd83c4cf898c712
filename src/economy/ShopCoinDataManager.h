#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/BuffUnit.h"
#include "economy/ShopListStart.h"
#include "platform/engine/object/Component.h"

// The endless coin shop: generates its list one mark group at a time (first the units without
// a mark, then K, M, B, T, aa ...) from the configured records and the fields' auto-produce
// units, and lists the first ten units that are not bought and whose field is open.
// Generation depends only on the configuration, never on purchases, so every scene start
// rebuilds the same list and every unit finds its saved bought flag again.
class ShopCoinDataManager : public Component {
public:
    // A record feeding every mark group.
    struct CoinBuffUnitValue {
        float value = 1.0f;  // number part of the prices it creates (2.5 gives 2.5K in K)
        BuffObject buffObject = BuffObject::FieldAll;
        int appearCount = 0;
        bool isOpen = false;
        std::vector<BuffUnitPtr> firstBuffList;  // pending units, released by price mark

        bool IsInLoop() const { return isOpen && firstBuffList.empty(); }
        BuffUnitPtr CreateBuffUnit(std::string payValue, std::string_view mark);
    };

    // Configured: one AutoProduce unit per field, at the field's index.
    std::vector<BuffUnitPtr> autoProduceList;
    std::vector<CoinBuffUnitValue> coinBuffUnitList;
    // Generated, in display order.
    std::vector<BuffUnitPtr> shopCoinUnitList;

    // Groups generated in a row without a bought or listable unit before the ten-list gives up
    // (a shop without an all-fields record, which the content check refuses, never fills it).
    static constexpr int kMaxEmptyGroups = 64;

    void AddMarkUnitGroup();
    void SetBuffUnitOpen(const BuffUnitPtr& unit);
    const std::vector<BuffUnitPtr>& firstTenShopCoinList();
    bool CanBuyFirst();
    int markUnitIndex() const { return markUnitIndex_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<BuffUnitPtr> autoProduceGameList;
    std::vector<BuffUnitPtr> shopTenList;
    int markUnitIndex_ = 0;
    ShopListStart listStart_;
};
