// The designer's simulator on the shipped farm: a greedy player's whole 8-hour play, headless
// through the real screens, as `velmora sim` runs it. Counters: ratio (game time over real time;
// the target is 3600), frame_us (the average frame: engine, bot and recording) and bot_share (the
// part of the real time spent in the bot's turns and the recording).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "scene/FarmConfig.h"
#include "sim/Simulation.h"

namespace {

FarmConfig Shipped() {
    return FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_CONFIG));
}

void GreedyEightHours(benchmark::State& state) {
    Log::SetConsole(false);
    const FarmConfig config = Shipped();
    SimOptions options;
    options.hours = 8.0;
    double timeline = 0.0;
    double wall = 0.0;
    double bot = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        const Simulation::Result result = Simulation::Run(config, options);
        timeline += result.timeline;
        wall += result.wallSeconds;
        frames += result.frames;
        bot += result.botSeconds;
        benchmark::DoNotOptimize(result.recorder.samples().size());
    }
    state.counters["ratio"] = timeline / wall;
    state.counters["frame_us"] = wall * 1e6 / static_cast<double>(frames);
    state.counters["bot_share"] = bot / wall;
}
BENCHMARK(GreedyEightHours)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
