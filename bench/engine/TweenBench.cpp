// Per-frame cost of running tweens, beside the Update benchmarks of EngineBench.cpp (whose
// BENCHMARK_MAIN serves this program too).
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/tween/Tweens.h"

namespace {

// Selects which tween StartTweens creates, so one timed loop in RunTweens serves all three kinds.
enum Kind { kLocalMove, kJump, kValue };

// `count` objects, each with one endless yoyo tween of the given kind, as decorations bob.
void StartTweens(Engine& engine, int count, Kind kind, float* sink) {
    for (int i = 0; i < count; ++i) {
        GameObject& go = engine.scene().CreateGameObject("decoration");
        Transform& t = go.transform();
        TweenHandle h;
        switch (kind) {
            case kLocalMove:
                // Durations differ by a millisecond per object, from 0.5 s for the first to 1.499
                // s for the thousandth, so the tweens do not all turn round in the same frame.
                h = Tweens::LocalMove(t, {0, 1, 0}, 0.5f + 0.001f * static_cast<float>(i));
                break;
            case kJump:
                h = Tweens::Jump(t, {1, 0, 1}, 2.0f, 1, 0.7f);
                break;
            case kValue:
                // Every value tween reads and writes the same float through the pointer, so that
                // float must outlive the frames that run them.
                h = Tweens::To(
                    go, [sink] { return *sink; }, [sink](float v) { *sink = v; }, 1.0f, 0.5f);
                break;
        }
        // Endless loops keep the number of running tweens constant while the benchmark is timed.
        h.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
}

void RunTweens(benchmark::State& state, Kind kind) {
    Engine engine;
    float sink = 0.0f;
    StartTweens(engine, static_cast<int>(state.range(0)), kind, &sink);
    // Runs one frame untimed, so work done only on the tweens' first frame stays out of the
    // average.
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(sink);
    // Dividing by tweens as well as frames makes the 1000 and 10000 runs directly comparable.
    state.counters["per_tween_ns"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithLocalMoveTweens(benchmark::State& state) {
    RunTweens(state, kLocalMove);
}
BENCHMARK(BM_FrameWithLocalMoveTweens)->Arg(1000)->Arg(10000);

void BM_FrameWithJumpTweens(benchmark::State& state) {
    RunTweens(state, kJump);
}
BENCHMARK(BM_FrameWithJumpTweens)->Arg(1000);

void BM_FrameWithValueTweens(benchmark::State& state) {
    RunTweens(state, kValue);
}
BENCHMARK(BM_FrameWithValueTweens)->Arg(1000);

// Creating and ending tweens: a coin burst makes a few per frame.
void BM_TweenCreateAndKill(benchmark::State& state) {
    Engine engine;
    Transform& t = engine.scene().CreateGameObject("coin").transform();
    for (auto _ : state) {
        // No frame runs in this loop, so the figure covers creating and killing alone, not
        // advancing a tween.
        TweenHandle h = Tweens::Scale(t, 1.2f, 0.1f);
        h.Kill();
    }
}
BENCHMARK(BM_TweenCreateAndKill);

}  // namespace
