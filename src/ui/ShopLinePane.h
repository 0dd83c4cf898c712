#pragma once

#include <vector>

#include "economy/BuffUnit.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class HorizontalLayoutGroup;
class RectTransform;
class ShopItemPaneUnit;

// One row of the shop: ten offers in one currency, made from the template the first time the
// row is shown in a scene and refreshed from the shop's ten-list after that.
class ShopLinePane : public Component {
public:
    static constexpr int kUnitCount = 10;

    MoneyType moneyType = MoneyType::Coin;
    Ref<RectTransform> unitClone;
    Ref<HorizontalLayoutGroup> layout;
    std::vector<Ref<ShopItemPaneUnit>> unitList;

    void Show();
    void CreateList();
    void Reflash();
};
