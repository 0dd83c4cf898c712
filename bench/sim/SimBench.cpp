#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"

namespace {

void Frames(benchmark::State& state) {
    Log::SetConsole(false);
    const FarmConfig config = FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_CONFIG));
    HeadlessOptions options;
    options.frameSeconds = 0.25;
    HeadlessRunner run(options);
    PrivacePanel::SetFirstNeedShow(false);
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    StartPanel::isFirst = true;
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrames(10);
    (void)run.TapNamed("startButton");
    run.RunFrames(10);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            run.RunFrame();
        } else {
            benchmark::DoNotOptimize(UIQuery::Find("FieldPane3/produceCoinMark"));
        }
    }
}
BENCHMARK(Frames)->Arg(0)->Arg(1);

}  // namespace
BENCHMARK_MAIN();
