// The services' costs on the main thread: the online-settings look-up the idle ad timer makes
// every frame, reading a served text, and keeping one analytics record (a committed SQLite
// insert into the outbox file, the same in memory, and at the 10 000-record bound).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/analytics/AnalyticsOutbox.h"
#include "services/OnlineConfigHelper.h"

namespace {

std::string ServedText() {
    std::string text = "NoTouchFullScreenTime:300\r\n";
    for (int i = 0; i < 20; ++i) {
        text += "Setting" + std::to_string(i) + ":" + std::to_string(i * 37) + "\r\n";
    }
    return text;
}

// What a per-frame reader pays: a map look-up and the integer rules.
void BM_GetIntValue(benchmark::State& state) {
    OnlineConfigHelper::configDic().clear();
    OnlineConfigHelper::ReadText(ServedText(), OnlineConfigHelper::configDic());
    const std::string key = "NoTouchFullScreenTime";
    for (auto _ : state) {
        benchmark::DoNotOptimize(OnlineConfigHelper::GetIntValue(key, 180));
    }
}
BENCHMARK(BM_GetIntValue);

// The yardstick: the bare map look-up of the same key.
void BM_MapFindOnly(benchmark::State& state) {
    std::map<std::string, std::string> dic;
    OnlineConfigHelper::ReadText(ServedText(), dic);
    const std::string key = "NoTouchFullScreenTime";
    for (auto _ : state) {
        benchmark::DoNotOptimize(dic.find(key));
    }
}
BENCHMARK(BM_MapFindOnly);

void BM_ReadText(benchmark::State& state) {
    const std::string text = ServedText();
    for (auto _ : state) {
        std::map<std::string, std::string> dic;
        benchmark::DoNotOptimize(OnlineConfigHelper::ReadText(text, dic));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadText);

AnalyticsRecord Record(int i) {
    AnalyticsRecord r;
    r.kind = AnalyticsRecord::kEvent;
    r.name = "NoTouchShowFullScreenAD";
    r.label = std::to_string(i);
    r.timeMs = 1'700'000'000'000 + i;
    return r;
}

// Arg 0: the outbox file; 1: in memory; 2: the file at its bound (every append drops one).
void BM_OutboxAppend(benchmark::State& state) {
    // A folder of its own under $TMPDIR, removed afterwards.
    std::string folder =
        (std::filesystem::temp_directory_path() / "velmora-bench-outbox-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        const bool memory = state.range(0) == 1;
        AnalyticsOutbox outbox(memory ? std::string() : folder + "/analytics.db");
        int i = 0;
        if (state.range(0) == 2) {
            while (outbox.Count() < outbox.capacity()) {
                AnalyticsRecord r = Record(++i);
                outbox.Append(r);
            }
        }
        for (auto _ : state) {
            AnalyticsRecord r = Record(++i);
            benchmark::DoNotOptimize(outbox.Append(r));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_OutboxAppend)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
