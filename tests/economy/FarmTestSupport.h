#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "economy/TimeManager.h"
#include "events/GiftBalloonManager.h"
#include "platform/engine/time/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "visitors/NPCBuffGroupManager.h"

// A small farm for the economy's tests: nine fields with round numbers (field 0 free, the
// others 1000 coins), an auto-produce unit per field, one all-fields coin record and a short
// seed table.
inline FarmConfig TestFarmConfig() {
    FarmConfig config;
    const char* names[] = {"小鸡", "小兔", "小猪", "小羊", "小鸭", "奶牛", "山羊", "小马", "熊猫"};
    for (int i = 0; i < FarmConfig::kFieldCount; ++i) {
        config.fields.push_back({i == 0 ? "0" : "1000", "10", "5", 12.0f, names[i], ""});
        config.autoProduceList.push_back(
            {static_cast<BuffObject>(i), BuffType::AutoProduce, "", std::to_string(100 * (i + 1))});
    }
    config.coinBuffUnitList.push_back({2.5f, BuffObject::FieldAll, 0, false, {}});
    config.seedShopText = "FieldAll;1;Profit;2\nField1;2;GetSeed;10\n";
    return config;
}

// A headless farm on an in-memory save and a manual wall clock.
class FarmTest : public ::testing::Test {
protected:
    void Build(const FarmConfig& config = TestFarmConfig()) {
        run.LoadScene("Farm", [config](Scene& scene) { FarmScene::BuildEconomy(scene, config); });
        run.RunFrame();  // the fields are made before the first frame's updates
    }
    FieldGroupManager& Group() { return *FieldGroupManager::Instance(); }
    FieldData& Field(int i) { return Group().fieldDataList.at(static_cast<std::size_t>(i)); }
    FieldUnit& Unit(int i) { return *Group().unitList.at(static_cast<std::size_t>(i)); }
    ShopCoinDataManager& CoinShop() { return *DataManager::Instance()->shopCoinData; }
    ShopSeedDataManager& SeedShop() { return *DataManager::Instance()->shopSeedData; }
    void BuyAutoProduce(int field) {
        CoinShop().autoProduceList.at(static_cast<std::size_t>(field))->Buy();
    }

    HeadlessRunner run;
};
