#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCount.h"
#include "economy/DataManager.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace {

FarmConfig BenchConfig() {
    FarmConfig config;
    for (int i = 0; i < FarmConfig::kFieldCount; ++i) {
        config.fields.push_back({"0", "10", "5", 0.05f * static_cast<float>(i + 1), "小鸡", ""});
        config.autoProduceList.push_back(
            {static_cast<BuffObject>(i), BuffType::AutoProduce, "", std::to_string(i + 1)});
    }
    config.coinBuffUnitList.push_back({2.5f, BuffObject::FieldAll, 0, true, {}});
    config.coinBuffUnitList.push_back({7.0f, BuffObject::Field0, 0, true, {}});
    config.seedShopText = "FieldAll;1;Profit;2\n";
    return config;
}

// A farm of nine open automatic fields whose multipliers have `digits` digits, every
// auto-produce unit bought, a few frames played.
void BuildBusyFarm(HeadlessRunner& run, const FarmConfig& config, int digits) {
    run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();
    FieldGroupManager& group = *FieldGroupManager::Instance();
    for (const Ref<FieldUnit>& unit : group.unitList) {
        unit->SetOpen();
        unit->fieldData->SetShopProduceMultiply(
            "7" + std::string(static_cast<std::size_t>(digits - 1), '3'));
        unit->fieldData->SetSeedCount(60);
    }
    for (const BuffUnitPtr& unit : DataManager::Instance()->shopCoinData->autoProduceList) {
        unit->Buy();
    }
    PlayerDataManager::SetPlayerSeeds("1234");
    run.RunFrames(10);
}

void CountAllocations(benchmark::State& state, std::uint64_t before, int digits) {
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount::Now() - before) /
                                     static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(digits) + "-digit multipliers");
}

// The economy's own work in one frame: the nine fields' records advance their production,
// the shop badge's check, and the store's frame that takes their writes.
void BM_EconomyFrame(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    HeadlessRunner run;
    const FarmConfig config = BenchConfig();
    BuildBusyFarm(run, config, digits);
    FieldGroupManager& group = *FieldGroupManager::Instance();
    const std::uint64_t allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        PlayerPrefs::Current().BeginFrame();
        for (const Ref<FieldUnit>& unit : group.unitList) {
            unit->fieldData->DataUpdate();
        }
        benchmark::DoNotOptimize(DataManager::ShopCanBuy());
        PlayerPrefs::Current().EndFrame();
    }
    CountAllocations(state, allocationsBefore, digits);
}
BENCHMARK(BM_EconomyFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One whole frame of the same farm's scene: the economy, the world, the UI and the store.
void BM_FarmSceneFrame(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    HeadlessRunner run;
    const FarmConfig config = BenchConfig();
    BuildBusyFarm(run, config, digits);
    const std::uint64_t allocationsBefore = AllocationCount::Now();
    for (auto _ : state) {
        run.RunFrame();
        benchmark::DoNotOptimize(DataManager::ShopCanBuy());
    }
    CountAllocations(state, allocationsBefore, digits);
}
BENCHMARK(BM_FarmSceneFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The coin shop's ten-list after 1,000 units were bought from its front.
void BM_TenListAfterThousandBought(benchmark::State& state) {
    HeadlessRunner run;
    const FarmConfig config = BenchConfig();
    run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();
    for (const Ref<FieldUnit>& unit : FieldGroupManager::Instance()->unitList) {
        unit->SetOpen();
    }
    ShopCoinDataManager& shop = *DataManager::Instance()->shopCoinData;
    for (int bought = 0; bought < 1000;) {
        for (const BuffUnitPtr& unit : std::vector<BuffUnitPtr>(shop.firstTenShopCoinList())) {
            if (bought++ < 1000) {
                unit->Buy();
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.firstTenShopCoinList().size());
    }
    state.counters["units"] = static_cast<double>(shop.shopCoinUnitList.size());
}
BENCHMARK(BM_TenListAfterThousandBought)->Unit(benchmark::kMicrosecond);

// The upgrade panel's "最大" (Max) kind chosen with `digits`-digit coins: every pane works out how
// many animals the coins buy (at most a hundred) and their price (FieldGroupManager::ReflashAll ->
// FieldData::GetMaxAddIndexAndPrice), nine open fields with 60 animals each. "cold": the price
// factor of every field changes before each press, so no price is known from the press before
// (as on the first press after a buff was bought); "again": the same press repeated.
void BM_MaxUpgradePress(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    HeadlessRunner run;
    const FarmConfig config = BenchConfig();
    run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();
    FieldGroupManager& group = *FieldGroupManager::Instance();
    for (const Ref<FieldUnit>& unit : group.unitList) {
        unit->SetOpen();
        unit->fieldData->SetSeedCount(60);
    }
    PlayerDataManager::SetPlayerCoins("9" + std::string(static_cast<std::size_t>(digits - 1), '1'));
    group.isUpdateMode = true;  // the upgrade panes shown, as after 升级
    group.ReflashAll();
    run.RunFrames(2);
    bool flip = false;
    for (auto _ : state) {
        if (cold) {
            flip = !flip;
            for (const Ref<FieldUnit>& unit : group.unitList) {
                unit->fieldData->SetShopReducePricePer(flip ? 0.99f : 1.0f);
            }
        }
        group.SelectUpgradeType(FieldGroupManager::UpdateType::Max);
    }
    int count = 0;
    std::string price;
    group.unitList.front()->fieldData->GetMaxAddIndexAndPrice(count, price);
    state.SetLabel(std::to_string(digits) + "-digit coins, " + std::to_string(count) +
                   " animals for " + price + (cold ? ", cold" : ", again"));
}
BENCHMARK(BM_MaxUpgradePress)
    ->ArgsProduct({{50, 5000, 20000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
