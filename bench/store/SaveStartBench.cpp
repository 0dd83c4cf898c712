// The game's start on saves of three kinds, side by side: a fresh install; the save a 72-hour
// greedy simulation leaves (`velmora sim --hours 72 --keep-save`, reproduced row for row: seeds
// of 61,358 digits, nine output factors of 12,481, the seed shop's 41,452 bought offers as one
// count); and the same farm as an older version saved it, one row per bought offer (27 MB). A
// start is what the program does before its first picture: open the save (its checks, every
// row read), build the farm scene, play its first frame and make the shops' lists, as the shop's
// badge over the farm asks for them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/BuffUnit.h"
#include "economy/DataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/StartPanel.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Fresh = 0, Long = 1, LongOlder = 2 };

std::unique_ptr<SqliteStore> Open(const fs::path& file) {
    SqliteStore::Options options;
    options.path = file.string();
    options.log = [](StoreLog::Level, std::string_view) {};
    return std::make_unique<SqliteStore>(std::move(options));
}

// The 72-hour save's rows, written straight into the store.
void WriteLongSave(SqliteStore& save, bool olderRows) {
    const std::string factor = "17" + std::string(12'479, '6');
    for (int i = 0; i < 9; ++i) {
        const std::string field = "FieldData" + std::to_string(i);
        save.SetString(field + "shopProduceMultiply", factor);
        save.SetInt(field + "shopProduceHalfTimes", 3);
        if (i < 8) {
            save.SetInt("UnlockField" + std::to_string(i), 1);
        }
    }
    save.SetString("PlayerSeeds", "12" + std::string(61'356, '4'));
    save.SetFloat("shopSeedPer", 0.07f);
    save.SetInt("GuideStep", static_cast<int>(GuideManager::Step::SecondRound));
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        save.SetInt("GuideUnit" +
                        std::string(GuideManager::StepName(static_cast<GuideManager::Step>(step))),
                    step < 6 ? 2 : 1);
    }
    for (const char* key :
         {"HaveGetFieldAllHalfTime2", "HaveGetFieldAllHalfTime30", "HaveGetFieldAllHalfTime500",
          "HaveGetFieldAllProfit1", "HaveGetFieldAllProfit12", "HaveGetFieldAllProfit1K",
          "HaveGetFieldAllProfit200", "HaveGetFieldAllSeedPer5", "HaveGetFieldAllSeedPer80",
          "HaveGetFieldAllSeedPer800"}) {
        save.SetInt(key, 1);
    }
    save.SetInt("PrivacyFirstNeedShow", 0);
    save.SetInt("SellAll", 68);
    constexpr int kBought = 41'452;
    if (!olderRows) {
        save.SetInt(ShopSeedDataManager::kBoughtRunKey, kBought);
    } else {
        // The seed table's last row is priced 1K: the generated offers start at K.
        for (int i = 0; i < kBought; ++i) {
            static const char* kPowers[] = {"1", "10", "100"};
            save.SetInt(std::string("HaveGetFieldAllProfit") + kPowers[i % 3] +
                            StringMathShow::GetMarkByIndex(1 + i / 3),
                        1);
        }
    }
    save.Save();
}

void BM_SaveStart(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    Log::SetConsole(false);
    const FarmConfig config = FarmConfig::Load(fs::path(VELMORA_BENCH_CONFIG));
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-start-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path prepared = folder / "prepared.db";
    if (kind != Kind::Fresh) {
        auto save = Open(prepared);
        WriteLongSave(*save, kind == Kind::LongOlder);
        save->Close();
    }
    const fs::path file = folder / "save.db";
    std::size_t units = 0;
    for (auto _ : state) {
        for (const char* suffix : {"", "-wal", "-shm", ".backup-1"}) {
            fs::remove(file.string() + suffix);
        }
        if (kind != Kind::Fresh) {
            fs::copy_file(prepared, file);
        }
        StartPanel::isFirst = true;
        GuideManager::ForgetCachedStep();
        const auto start = std::chrono::steady_clock::now();
        {
            auto save = Open(file);
            PlayerPrefs::Use(save.get());
            HeadlessOptions options;
            options.ownStore = false;
            HeadlessRunner run(options);
            run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
            run.RunFrame();
            // The shop's badge over the farm asks both shops for their first offers, in a frame
            // (an older save's rows per offer go then, in that frame's one commit).
            PlayerPrefs::Current().BeginFrame();
            DataManager::ShopCanBuy();
            DataManager::ShopCanBuy();
            PlayerPrefs::Current().EndFrame();
            units = DataManager::Instance()->shopSeedData->shopSeedUnitList.size();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            run.engine().Shutdown();
            PlayerPrefs::Use(nullptr);
            save->Close();
        }
    }
    state.counters["seed_offers"] = static_cast<double>(units);
    state.counters["save_MB"] =
        kind == Kind::Fresh ? 0.0 : static_cast<double>(fs::file_size(prepared)) / 1e6;
    static constexpr const char* kNames[] = {"a fresh install", "the 72-hour save",
                                             "the 72-hour farm as an older version saved it"};
    state.SetLabel(kNames[static_cast<int>(kind)]);
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveStart)
    ->Arg(static_cast<int>(Kind::Fresh))
    ->Arg(static_cast<int>(Kind::Long))
    ->Arg(static_cast<int>(Kind::LongOlder))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
