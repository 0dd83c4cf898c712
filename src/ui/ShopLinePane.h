#pragma once

#include <vector>

#include "economy/BuffUnit.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class GuideUIUnitController;
class HorizontalLayoutGroup;
class RectTransform;
class ShopItemPaneUnit;
class ShopLineScroller;

// One row of the shop: ten offers in one currency, made from the template the first time the
// row is shown in a scene and refreshed from the shop's ten-list after that. When the
// tutorial's hand comes up on one of its offers, the row slides that offer into view (the row
// keeps where a finger left it, which may be far along).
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

    // The offer the tutorial's hand points at now; -1 when none.
    int PointedAtOffer() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    ShopLineScroller* scroller_ = nullptr;           // on the same object
    std::vector<Ref<GuideUIUnitController>> hands_;  // each offer's hint hand, in order
    int pointedAt_ = -1;                             // the offer brought into view for the hand
};
