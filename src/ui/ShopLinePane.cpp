/*
 * Builds a row's offers once from a template, fills them from the shop's current list and slides
 * the row to the offer a guide hand points at. Show creates before it refreshes, since Reflash
 * only fills offers that exist. CreateList adds to unitList and hands_ together, so one index
 * means the same offer in both, and Update turns that index into a position along the row.
 */
#include "ui/ShopLinePane.h"

#include "economy/DataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GuideUIUnitController.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/ShopItemPaneUnit.h"
#include "ui/ShopLineScroller.h"

void ShopLinePane::Awake() {
    scroller_ = GetComponent<ShopLineScroller>();
}

void ShopLinePane::OnDisable() {
    pointedAt_ = -1;  // the next opening brings the offer into view again
}

int ShopLinePane::PointedAtOffer() const {
    for (std::size_t i = 0; i < hands_.size(); ++i) {
        // An offer without a hand has a null entry, which keeps the later indices in step. The
        // first hand showing wins.
        const GuideUIUnitController* hand = hands_[i].Get();
        if (hand != nullptr && hand->gameObject().activeInHierarchy() && hand->Shows()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ShopLinePane::Update() {
    const int pointed = PointedAtOffer();
    if (pointed == pointedAt_) {
        return;
    }
    // Recorded before the checks below, so each change of offer gets one attempt: a slide refused
    // now is not retried on later frames while the hand stays put.
    pointedAt_ = pointed;
    // Never against the player's finger: a row slid since the shop opened stays where it is.
    if (pointed < 0 || scroller_ == nullptr || scroller_->slidSinceShown() || !unitClone ||
        !layout) {
        return;
    }
    // Where the offer lies along the row, as the layout places the ten side by side.
    const float width = unitClone->rect().width();
    // With padding 20, width 200 and spacing 10, offer 3 starts at 20 + 3 × 210 = 650 and ends at
    // 850.
    const float left = static_cast<float>(layout->paddingLeft) +
                       static_cast<float>(pointed) * (width + layout->spacing);
    scroller_->ScrollIntoView(left, left + width);
}

void ShopLinePane::Show() {
    CreateList();
    Reflash();
}

void ShopLinePane::CreateList() {
    // A filled list means the row is already built; without this check each Show would add ten
    // more offers.
    if (!unitList.empty() || !unitClone || !layout) {
        return;
    }
    GameObject& clone = unitClone->gameObject();
    // The template stays switched off from here on; only its copies are switched on, once named
    // and placed.
    clone.SetActive(false);
    Transform& container = layout->transform();
    for (int i = 0; i < kUnitCount; ++i) {
        GameObject* copy = scene().Instantiate(clone, &container);
        if (copy == nullptr) {
            continue;
        }
        copy->SetName("offer" + std::to_string(i));
        copy->transform().SetLocalPosition(glm::vec3(0.0f));
        copy->transform().SetLocalScale(glm::vec3(1.0f));
        copy->SetActive(true);
        if (ShopItemPaneUnit* unit = copy->GetComponent<ShopItemPaneUnit>()) {
            unitList.emplace_back(*unit);
            GameObject* hint = unit->guideHint.Get();
            hands_.emplace_back(hint != nullptr ? hint->GetComponent<GuideUIUnitController>()
                                                : nullptr);
        }
    }
    auto* box = layout->GetComponent<RectTransform>();
    if (box != nullptr) {
        // One spacing is counted per offer: width 200, spacing 10 and paddings of 20 give 210 × 10
        // + 40 = 2140. The height is kept.
        const float width = (unitClone->rect().width() + layout->spacing) * kUnitCount +
                            static_cast<float>(layout->paddingLeft + layout->paddingRight);
        box->SetSizeDelta({width, box->sizeDelta().y});
    }
}

void ShopLinePane::Reflash() {
    DataManager* economy = DataManager::Instance();
    if (economy == nullptr) {
        return;
    }
    const std::vector<BuffUnitPtr>* list = nullptr;
    if (moneyType == MoneyType::Coin && economy->shopCoinData) {
        list = &economy->shopCoinData->firstTenShopCoinList();
    } else if (moneyType == MoneyType::Seed && economy->shopSeedData) {
        list = &economy->shopSeedData->firstTenShopSeedList();
    }
    if (list == nullptr) {
        return;
    }
    // Stops at the shorter of the two lists; offers beyond the end of the shop's list are not
    // touched.
    for (std::size_t i = 0; i < unitList.size() && i < list->size(); ++i) {
        if (unitList[i]) {
            unitList[i]->Init((*list)[i]);
        }
    }
}
