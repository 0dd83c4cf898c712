/*
 * Builds a shop row once from a template and fills it from the ten-list of its currency. Show
 * creates the offers if there are none, then Reflash hands each one its unit by position;
 * purchases call Reflash alone.
 */
#include "ui/ShopLinePane.h"

#include "economy/DataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/ShopItemPaneUnit.h"

void ShopLinePane::Show() {
    CreateList();
    Reflash();
}

void ShopLinePane::CreateList() {
    // A filled unitList marks the row as built, so showing it again adds no second set of offers.
    if (!unitList.empty() || !unitClone || !layout) {
        return;
    }
    GameObject& clone = unitClone->gameObject();
    // The template itself must not appear as an extra offer; each copy is switched on separately
    // once it is placed.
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
        }
    }
    auto* box = layout->GetComponent<RectTransform>();
    if (box != nullptr) {
        // Spacing is counted once per offer: a 200 wide template with spacing 10 and paddings of
        // 20 gives 210 × 10 + 40 = 2140. The height is kept.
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
    // Stops at the shorter of the two lists: with ten offers and seven units, the last three
    // offers keep what they showed before.
    for (std::size_t i = 0; i < unitList.size() && i < list->size(); ++i) {
        if (unitList[i]) {
            unitList[i]->Init((*list)[i]);
        }
    }
}
