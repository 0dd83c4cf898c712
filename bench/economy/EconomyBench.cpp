#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "AllocationCount.h"
#include "economy/DataManager.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"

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

// The seed shop's ten-list after `bought` of its offers were bought from the front, with a row
// for a locked field before them (the shop pane asks for it after every purchase): as a long
// game's greedy player meets it.
void BM_SeedTenListAfterBought(benchmark::State& state) {
    const auto bought = static_cast<std::size_t>(state.range(0));
    HeadlessRunner run;
    FarmConfig config = BenchConfig();
    config.seedShopText = "FieldAll;1;Profit;2\nField8;2;GetSeed;10\n";
    run.LoadScene("Farm", [&](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();
    ShopSeedDataManager& shop = *DataManager::Instance()->shopSeedData;
    while (shop.shopSeedUnitList.size() < bought + 2) {
        shop.AddMarkUnitGroup();
    }
    for (std::size_t i = 0; i < bought + 2; ++i) {
        if (i != 1) {  // the locked field's row stays
            shop.shopSeedUnitList[i]->SetHaveGet(true);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(shop.firstTenShopSeedList().size());
    }
    state.SetLabel(std::to_string(bought) + " offers bought");
}
BENCHMARK(BM_SeedTenListAfterBought)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);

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

// The frame in which a player far into the game taps 出售's sell button, as the simulator's greedy
// player meets it: the shipped farm on a real save file (SQLite, in a scratch folder), seeds,
// coins and total coins of `digits` digits, all nine fields open with multipliers as long, a few
// hundred coin-shop offers and every seed-shop offer the seeds reach bought in this farm (a third
// of `digits` marks, three offers each), so the sale gives them all back. The frame holds the sale
// (seeds, the reset of fields, buffs and wallet), the screens' answer and the store's commit.
// Each iteration is a new farm; only the selling frame is timed. Counter: offers given back.
void BM_SellFrame(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    constexpr int kCoinOffers = 300;
    Log::SetConsole(false);
    const FarmConfig config = FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_CONFIG));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("velmora-bench-sell-" + std::to_string(static_cast<long long>(::getpid())));
    const std::string amount = "9" + std::string(static_cast<std::size_t>(digits - 1), '7');
    double givenBack = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The store's clock stands still but where moved on, so its full syncs (every two
        // seconds while something changes) fall where the setup puts them, not in the timed
        // frame.
        double storeClock = 0.0;
        SqliteStore::Options options;
        options.path = SaveFolder::SavePath(folder.string());
        options.log = [](StoreLog::Level, std::string_view) {};
        options.clock = [&storeClock] { return storeClock; };
        SqliteStore save(std::move(options));
        PlayerPrefs::Use(&save);
        {
            HeadlessOptions headless;
            headless.ownStore = false;
            HeadlessRunner run(headless);
            PrivacePanel::SetFirstNeedShow(false);
            // Past the tutorial: its last step reached and that step's lines said (the step
            // alone would have the helper say them again, over the whole screen).
            PlayerPrefs::SetInt("GuideStep", static_cast<int>(GuideManager::Step::SecondRound));
            PlayerPrefs::SetInt("GuideUnitSecondRound", 1);
            GuideManager::ForgetCachedStep();
            for (int i = 0; i < FarmConfig::kFieldCount; ++i) {
                const std::string field = "FieldData" + std::to_string(i);
                PlayerPrefs::SetInt(field + "IsOpen", 1);
                PlayerPrefs::SetInt(field + "SeedCount", 400);
                PlayerPrefs::SetString(field + "shopProduceMultiply", amount);
            }
            PlayerPrefs::SetString("PlayerSeeds", amount);
            PlayerPrefs::SetString("PlayerCoints", amount);
            PlayerPrefs::SetString("PlayerTotalCoints", amount + "12345678");
            StartPanel::isFirst = false;
            run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
            run.RunSeconds(3.0);  // the cover of a new farm lifts
            ShopCoinDataManager& coinShop = *DataManager::Instance()->shopCoinData;
            for (int n = 0; n < kCoinOffers;) {
                for (const BuffUnitPtr& unit :
                     std::vector<BuffUnitPtr>(coinShop.firstTenShopCoinList())) {
                    if (n++ < kCoinOffers) {
                        unit->SetHaveGet(true);
                    }
                }
            }
            ShopSeedDataManager& seedShop = *DataManager::Instance()->shopSeedData;
            while (seedShop.markUnitIndex() * 3 < digits) {
                seedShop.AddMarkUnitGroup();
            }
            for (const BuffUnitPtr& unit : seedShop.shopSeedUnitList) {
                unit->SetHaveGet(true);
            }
            givenBack = static_cast<double>(kCoinOffers + seedShop.shopSeedUnitList.size());
            run.RunFrames(2);
            const auto open = run.TapNamed("sellAnimalButton");
            run.RunFrames(40);  // the sale panel shows
            const UIQuery::Lookup sell = UIQuery::Find("AnimalSellPanel/sellButton");
            if (!open || !sell) {
                state.SkipWithError(("the sale panel's sell button is not there to tap: " +
                                     (open ? sell.error : open.error))
                                        .c_str());
                break;
            }
            const glm::vec2 at = sell->screen;
            run.PointerDown(at);
            storeClock += 10.0;  // a full sync of the setup's writes in this frame
            run.RunFrame();
            run.PointerUp(at);
            const auto start = std::chrono::steady_clock::now();
            run.RunFrame();  // the click: the sale, and the commit at the frame's end
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (PlayerPrefs::GetString("PlayerCoints", "0") != "0") {
                state.SkipWithError("the sale did not happen");
                break;
            }
        }
        PlayerPrefs::Use(nullptr);
        save.Close();
    }
    std::filesystem::remove_all(folder);
    state.counters["given_back"] = givenBack;
    state.SetLabel(std::to_string(digits) + "-digit seeds");
}
BENCHMARK(BM_SellFrame)
    ->Arg(1000)
    ->Arg(12700)
    ->Arg(21000)
    ->Arg(61000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
