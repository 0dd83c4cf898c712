// The settings store's per-frame cost: the game's hot case is nine fields each writing their
// coins (a decimal string) and saving, every frame. Compared side by side with committing
// every save on its own, a frame in which nothing really changed, and reads from memory
// against a prepared SELECT.
//
// The store's clock is frozen here, so no full sync or backup falls into the measured
// frames; BM_FrameWithAFullSync and BM_FrameWithABackup measure those frames alone.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path;
};

// A store holding a save shaped like the game's: nine fields' worth of keys and a few more.
struct BenchStore {
    explicit BenchStore(double* clockNow = nullptr) {
        SqliteStore::Options options;
        options.path = folder.path + "/save.db";
        options.clock = [clockNow] { return clockNow != nullptr ? *clockNow : 0.0; };
        options.log = [](StoreLog::Level, std::string_view) {};
        store = std::make_unique<SqliteStore>(std::move(options));
        for (int field = 0; field < 20; ++field) {
            std::string id = "FieldData" + std::to_string(field);
            coinKeys.push_back(id + "currentCoin");
            store->SetString(coinKeys.back(), "0");
            for (const char* name : {"IsOpen", "SeedCount", "shopProduceHalfTimes", "AnimalID"}) {
                store->SetInt(id + name, 1);
            }
            store->SetString(id + "shopProduceMultiply", "1");
            store->SetFloat(id + "shopReducePricePer", 1.0f);
        }
        store->SetString("PlayerCoints", "123456789012345678901234567890");
        store->SetFloat("shopSeedPer", 0.02f);
        store->Save();
    }

    ScratchFolder folder;
    std::unique_ptr<SqliteStore> store;
    std::vector<std::string> coinKeys;
};

// A decimal string that changes every call, written into a fixed buffer (no allocation).
class Coins {
public:
    std::string_view Next() {
        ++counter;
        std::memcpy(text, "987654321098765432109876543210", 30);
        auto end = std::to_chars(text + 30, text + sizeof text, counter).ptr;
        return {text, static_cast<size_t>(end - text)};
    }

private:
    char text[64];
    unsigned long long counter = 0;
};

void PerWrite(benchmark::State& state, int writes) {
    state.counters["per_write"] = benchmark::Counter(
        writes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The game's frame: every field writes its coins and saves; one commit at the end.
void BM_FrameOfChangedWrites(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    BenchStore bench;
    Coins coins;
    for (auto _ : state) {
        bench.store->BeginFrame();
        for (int i = 0; i < writes; ++i) {
            bench.store->SetString(bench.coinKeys[i], coins.Next());
            bench.store->Save();
        }
        bench.store->EndFrame();
    }
    PerWrite(state, writes);
    if (bench.store->GetStats().commits != static_cast<int64_t>(state.iterations()) + 1) {
        state.SkipWithError("a frame did not commit once");
    }
}
BENCHMARK(BM_FrameOfChangedWrites)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same writes with every Save() committed on its own, as without the frame loop.
void BM_EachWriteCommittedOnItsOwn(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    BenchStore bench;
    Coins coins;
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) {
            bench.store->SetString(bench.coinKeys[i], coins.Next());
            bench.store->Save();
        }
    }
    PerWrite(state, writes);
}
BENCHMARK(BM_EachWriteCommittedOnItsOwn)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);

// Nine fields writing the coins they already hold: no disk work at all.
void BM_FrameWithNoRealChange(benchmark::State& state) {
    BenchStore bench;
    Coins coins;
    std::string held(coins.Next());
    for (int i = 0; i < 9; ++i) {
        bench.store->SetString(bench.coinKeys[i], held);
    }
    bench.store->Save();
    const int64_t commits = bench.store->GetStats().commits;
    for (auto _ : state) {
        bench.store->BeginFrame();
        for (int i = 0; i < 9; ++i) {
            bench.store->SetString(bench.coinKeys[i], held);
            bench.store->Save();
        }
        bench.store->EndFrame();
    }
    PerWrite(state, 9);
    if (bench.store->GetStats().commits != commits) {
        state.SkipWithError("an unchanged frame committed");
    }
}
BENCHMARK(BM_FrameWithNoRealChange)->Unit(benchmark::kMicrosecond);

// A frame of nine changed writes that also falls due for the 2-second full sync.
void BM_FrameWithAFullSync(benchmark::State& state) {
    double now = 0.0;
    BenchStore bench(&now);
    Coins coins;
    for (auto _ : state) {
        now += 2.0;
        bench.store->BeginFrame();
        for (int i = 0; i < 9; ++i) {
            bench.store->SetString(bench.coinKeys[i], coins.Next());
            bench.store->Save();
        }
        bench.store->EndFrame();
    }
    state.counters["syncs"] = static_cast<double>(bench.store->GetStats().syncs);
}
BENCHMARK(BM_FrameWithAFullSync)->Unit(benchmark::kMicrosecond);

// A frame of nine changed writes that also falls due for the 10-minute backup.
void BM_FrameWithABackup(benchmark::State& state) {
    double now = 0.0;
    BenchStore bench(&now);
    Coins coins;
    for (auto _ : state) {
        now += 600.0;
        bench.store->BeginFrame();
        for (int i = 0; i < 9; ++i) {
            bench.store->SetString(bench.coinKeys[i], coins.Next());
            bench.store->Save();
        }
        bench.store->EndFrame();
    }
    state.counters["backups"] = static_cast<double>(bench.store->GetStats().backups);
}
BENCHMARK(BM_FrameWithABackup)->Unit(benchmark::kMicrosecond);

void BM_ReadCachedInt(benchmark::State& state) {
    BenchStore bench;
    int sum = 0;
    for (auto _ : state) {
        sum += bench.store->GetInt("FieldData7SeedCount", 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadCachedInt);

void BM_ReadCachedString(benchmark::State& state) {
    BenchStore bench;  // PlayerCoints is 30 digits: the copy returned allocates
    for (auto _ : state) {
        std::string coins = bench.store->GetString("PlayerCoints", "0");
        benchmark::DoNotOptimize(coins);
    }
}
BENCHMARK(BM_ReadCachedString);

// What a read costs when it goes to SQLite every time, with a prepared statement.
void BM_ReadPreparedSelect(benchmark::State& state) {
    BenchStore bench;
    bench.store->Close();
    sqlite3* db = nullptr;
    sqlite3_open_v2((bench.folder.path + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v3(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1,
                       SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    const std::string key = "FieldData7SeedCount";
    int sum = 0;
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) {
            sum += sqlite3_column_int(select, 1);
        }
        sqlite3_reset(select);
        benchmark::DoNotOptimize(sum);
    }
    if (sum == 0) {
        state.SkipWithError("the SELECT found nothing");
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_ReadPreparedSelect);

}  // namespace

BENCHMARK_MAIN();
