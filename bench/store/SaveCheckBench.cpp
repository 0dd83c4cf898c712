// What checking a save costs at start and for every backup: integrity_check (which also
// compares each index with its table) beside quick_check (which does not), and a whole start
// of the store, on the save a greedy player has after 72 hours of play (the real farm, played
// by the simulator's bot; VELMORA_BENCH_SAVE_HOURS plays another length). The counters give
// the save's keys and size.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "scene/FarmConfig.h"
#include "sim/Simulation.h"

namespace {

using Rows = std::map<std::string, MemoryStore::Value, std::less<>>;

// The saved values of a greedy player's farm after `hours` of play.
Rows PlayedSave(double hours) {
    Log::SetConsole(false);
    const FarmConfig config = FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_CONFIG));
    SimOptions options;
    options.hours = hours;
    Rows rows;
    // The simulator plays on a scratch store of its own, installed while it runs: its values
    // are taken in its last minute.
    Simulation::Run(config, options, [&](const Simulation::Progress& progress) {
        if (progress.time + 60.0 >= progress.total) {
            if (auto* played = dynamic_cast<MemoryStore*>(&PlayerPrefs::Current())) {
                rows = played->Values();
            }
        }
    });
    return rows;
}

// A save file holding the rows, closed.
struct SaveFile {
    explicit SaveFile(const Rows& rows) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
        path = folder + "/save.db";
        SqliteStore::Options options;
        options.path = path;
        options.log = [](StoreLog::Level, std::string_view) {};
        SqliteStore store(std::move(options));
        for (const auto& [key, value] : rows) {
            if (const int* i = std::get_if<int>(&value)) {
                store.SetInt(key, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                store.SetFloat(key, *f);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
        store.Save();
        store.Close();
        struct stat info {};
        bytes = ::stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) : 0.0;
        keys = static_cast<double>(rows.size());
    }
    ~SaveFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    std::string folder;
    std::string path;
    double bytes = 0.0;
    double keys = 0.0;
};

// Played once, on first use, and kept for every benchmark of the run.
const SaveFile& Save() {
    static const char* hours = std::getenv("VELMORA_BENCH_SAVE_HOURS");
    static const SaveFile file(PlayedSave(hours != nullptr ? std::atof(hours) : 72.0));
    return file;
}

void Describe(benchmark::State& state, const SaveFile& save) {
    state.counters["keys"] = save.keys;
    state.counters["KiB"] = save.bytes / 1024.0;
}

// One pragma on an open connection, as the start-up runs it (the pages in SQLite's cache
// after the first round, as they are right after the start-up opened the file).
void Pragma(benchmark::State& state, const char* sql) {
    const SaveFile& save = Save();
    sqlite3* db = nullptr;
    sqlite3_open_v2(save.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    Describe(state, save);
}

void BM_QuickCheck(benchmark::State& state) {
    Pragma(state, "PRAGMA quick_check");
}
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);

void BM_IntegrityCheck(benchmark::State& state) {
    Pragma(state, "PRAGMA integrity_check");
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMicrosecond);

// The whole start of the store on the save: open, lock, check, load every row; then close
// (nothing changed, so no backup is written).
void BM_StartOnTheSave(benchmark::State& state) {
    const SaveFile& save = Save();
    for (auto _ : state) {
        SqliteStore::Options options;
        options.path = save.path;
        options.log = [](StoreLog::Level, std::string_view) {};
        SqliteStore store(std::move(options));
        benchmark::DoNotOptimize(store.IsOpen());
        store.Close();
    }
    Describe(state, save);
}
BENCHMARK(BM_StartOnTheSave)->Unit(benchmark::kMicrosecond);

}  // namespace
