// Plays the shipped farm with a simple greedy player through the economy alone (no screens)
// and checks that the tutorial's goals come one after another at a pleasant pace.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace {

constexpr double kFrameSeconds = 0.25;  // coarse game time: an hour is 14,400 frames

FieldGroupManager& Group() {
    return *FieldGroupManager::Instance();
}

bool CoinsAtLeast(const std::string& amount) {
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(), amount) >= 0;
}

bool FieldOpen(int i) {
    return Group().fieldDataList.at(static_cast<std::size_t>(i)).IsOpen();
}

// Collects every field whose coins wait, then spends as long as it can: the next field when
// affordable, else an auto-production for an open field, else the cheapest next animal.
class GreedyPlayer {
public:
    void Collect() {
        for (const Ref<FieldUnit>& unit : Group().unitList) {
            if (unit->fieldData->IsOpen() && unit->fieldData->haveCoin()) {
                unit->GetCoin();
            }
        }
    }

    void Spend() {
        while (UnlockNextField() || BuyAutoProduction() || BuyCheapestAnimal()) {
        }
    }

private:
    static void Pay(const std::string& price) {
        PlayerDataManager::SetPlayerCoins(
            *StringMath::GetStringSub(PlayerDataManager::PlayerCoins(), price));
    }

    // The next locked field in field order, as the lock pane sells it.
    bool UnlockNextField() {
        for (const Ref<FieldUnit>& unit : Group().unitList) {
            if (unit->fieldData->IsOpen()) {
                continue;
            }
            const std::string price = unit->fieldData->unLockPriceNumber();
            if (!CoinsAtLeast(price)) {
                return false;
            }
            Pay(price);
            unit->SetOpen();
            return true;
        }
        return false;
    }

    bool BuyAutoProduction() {
        const auto& units = DataManager::Instance()->shopCoinData->autoProduceList;
        for (std::size_t i = 0; i < Group().fieldDataList.size() && i < units.size(); ++i) {
            FieldData& field = Group().fieldDataList[i];
            if (field.IsOpen() && !field.IsAutoProduce() && CoinsAtLeast(units[i]->payNumber())) {
                Pay(units[i]->payNumber());
                units[i]->Buy();
                return true;
            }
        }
        return false;
    }

    // One animal for the open field whose next one is cheapest, paid in mark notation as the
    // upgrade pane pays. A field's next price changes only with its animal count here.
    bool BuyCheapestAnimal() {
        FieldData* cheapest = nullptr;
        const std::string* cheapestPrice = nullptr;
        for (std::size_t i = 0; i < Group().fieldDataList.size() && i < prices_.size(); ++i) {
            FieldData& field = Group().fieldDataList[i];
            if (!field.IsOpen()) {
                continue;
            }
            auto& [seeds, price] = prices_[i];
            if (seeds != field.SeedCount()) {
                seeds = field.SeedCount();
                price = field.GetCurrentSeedPrice();
            }
            if (cheapest == nullptr ||
                StringMathShow::CompareTwoMarkString(price, *cheapestPrice) < 0) {
                cheapest = &field;
                cheapestPrice = &price;
            }
        }
        const std::string coins = PlayerDataManager::PlayerCoinsMarkNumber();
        if (cheapest == nullptr ||
            StringMathShow::CompareTwoMarkString(coins, *cheapestPrice) < 0) {
            return false;
        }
        PlayerDataManager::SetPlayerCoins(StringMathShow::MarkToNumberString(
            StringMathShow::GetMarkStringSub(coins, *cheapestPrice)));
        cheapest->SetSeedCount(cheapest->SeedCount() + 1);
        return true;
    }

    std::array<std::pair<int, std::string>, FarmConfig::kFieldCount> prices_{
        {{0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}}};
};

struct Goal {
    const char* name;
    std::function<bool()> reached;
    double limitSeconds;  // the latest a pleasant pace reaches it
    double at = -1.0;     // game seconds, once reached in the tutorial's order
    double first = -1.0;  // game seconds when it first held, in order or not
};

TEST(PacingBotTest, TheTutorialsGoalsComeInOrderAtAPleasantPace) {
    const FarmConfig config =
        FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    HeadlessOptions options;
    options.frameSeconds = kFrameSeconds;
    HeadlessRunner run(options);
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();

    // The tutorial's goals in its order; each counts once the one before it was reached.
    std::vector<Goal> goals = {
        {"10 coins", [] { return CoinsAtLeast("10"); }, 60},
        {"an upgrade", [] { return Group().fieldDataList[0].SeedCount() >= 2; }, 90},
        {"60 coins", [] { return CoinsAtLeast("60"); }, 4 * 60},
        {"field 1 open", [] { return FieldOpen(1); }, 5 * 60},
        {"200 coins", [] { return CoinsAtLeast("200"); }, 8 * 60},
        {"field 0 auto", [] { return Group().fieldDataList[0].IsAutoProduce(); }, 10 * 60},
        {"field 2 open", [] { return FieldOpen(2); }, 15 * 60},
        {"field 5 open", [] { return FieldOpen(5); }, 45 * 60},
        {"a first seed", [] { return DataManager::CanGetSeedCount() != "0"; }, 60 * 60},
    };
    std::size_t next = 0;
    auto check = [&](double now) {
        for (Goal& goal : goals) {
            if (goal.first < 0.0 && goal.reached()) {
                goal.first = now;
            }
        }
        while (next < goals.size() && goals[next].at < 0.0 && goals[next].reached()) {
            goals[next++].at = now;
        }
    };

    GreedyPlayer player;
    const int maxFrames = static_cast<int>(90 * 60 / kFrameSeconds);
    double now = 0.0;
    for (int frame = 0; frame < maxFrames && next < goals.size(); ++frame) {
        run.RunFrame();
        now += kFrameSeconds;
        player.Collect();
        check(now);  // coins in hand are at their highest now
        player.Spend();
    }

    std::string table;
    for (const Goal& goal : goals) {
        char line[96];
        std::snprintf(line, sizeof line, "  %-14s %6.1f min  (first held at %.1f min)\n", goal.name,
                      goal.at / 60.0, goal.first / 60.0);
        table += line;
    }
    std::printf("Pacing of the greedy player:\n%s", table.c_str());
    ASSERT_EQ(next, goals.size()) << "goals not reached within 90 game minutes:\n" << table;
    for (const Goal& goal : goals) {
        EXPECT_LE(goal.at, goal.limitSeconds) << goal.name << "\n" << table;
    }
    // The later goals are steps of their own, and a farm cycle is not over in minutes.
    EXPECT_GE(goals[7].at - goals[6].at, 5 * 60.0) << table;
    EXPECT_GE(goals[8].at, 15 * 60.0) << table;

    // Selling gives the first seed, and the next farm starts from it.
    DataManager::Instance()->SellAllCoinToSeed();
    run.ReloadScene();
    run.RunFrame();
    EXPECT_TRUE(PlayerDataManager::HaveSeed());
    EXPECT_FALSE(FieldOpen(1));
}

}  // namespace
