/*
 * Times frames of an engine whose scene holds nothing, updating components, half-inactive objects
 * or waiting coroutines, then the cost of weak handles and of short-lived objects. Each benchmark
 * builds its own Engine and fills its scene before the timed loop, so setup stays out of the
 * result. Ticker is the cheap per-frame work whose overhead is measured, and Waiter does the same
 * through a coroutine.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

namespace {

// What a field does per frame: advance a clock by game time.
class Ticker : public Component {
public:
    float clock = 0.0f;

protected:
    void Update() override { clock += Time::deltaTime(); }
};

// Its coroutine never finishes, so every instance is still waiting on NextFrame however many
// frames the benchmark runs.
class Waiter : public Component {
public:
    int ticks = 0;
    Coroutine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

// Creates the objects without a parent, which is why the handle benchmarks can find them again by
// walking the scene's roots.
void Populate(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        scene.CreateGameObject("object").AddComponent<Ticker>();
    }
}

void BM_FrameEmptyScene(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameEmptyScene);

// The range argument is the object count. One frame runs before timing so that first-frame work is
// not averaged in.
void BM_FrameWithUpdates(benchmark::State& state) {
    Engine engine;
    Populate(engine.scene(), static_cast<int>(state.range(0)));
    engine.RunFrame(1.0 / 60.0);  // Start
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
    // Iterations times objects gives the number of updates; as an inverted rate it becomes time
    // per update. With 1000 objects and a 10 µs frame it shows 10 ns.
    state.counters["per_object_ns"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000);

// The same objects, half of them inactive: skipped objects still cost a check each.
void BM_FrameWithHalfInactive(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = scene.CreateGameObject("object");
        go.AddComponent<Ticker>();
        // Even indices stay active, so 500 of the 1000 objects tick.
        go.SetActive(i % 2 == 0);
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithHalfInactive);

void BM_FrameWithWaitingCoroutines(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i) {
        Waiter& w = scene.CreateGameObject("waiter").AddComponent<Waiter>();
        w.StartCoroutine(w.Loop());
    }
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithWaitingCoroutines);

// Resolving a weak handle against using a raw pointer, 1000 lookups.
void BM_RefGet(benchmark::State& state) {
    Engine engine;
    Populate(engine.scene(), 1000);
    std::vector<Ref<Ticker>> refs;
    for (Transform* root : engine.scene().roots()) {
        refs.emplace_back(root->gameObject().GetComponent<Ticker>());
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Ref<Ticker>& r : refs) {
            // The null check belongs to the measured cost, since a weak handle has to be tested at
            // each use.
            if (Ticker* t = r.Get()) {
                sum += t->clock;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RefGet);

// Baseline for BM_RefGet: the same objects and the same sum, but without resolving a handle. The
// difference between the two is the price of Ref.
void BM_RawPointer(benchmark::State& state) {
    Engine engine;
    Populate(engine.scene(), 1000);
    std::vector<Ticker*> ptrs;
    for (Transform* root : engine.scene().roots()) {
        ptrs.push_back(root->gameObject().GetComponent<Ticker>());
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (Ticker* t : ptrs) {
            sum += t->clock;
        }
        // Uses the sum, so the compiler cannot drop the loop that reads the clocks.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawPointer);

// A flying coin's life: a three-object template made, then destroyed at the frame's end.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    // The template is made once outside the loop; an iteration pays for running this builder, not
    // for creating the Template.
    Template coin("Coin", [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& root = s.CreateGameObject("Coin", parent);
        s.CreateGameObject("Icon", &root.transform()).AddComponent<Ticker>();
        s.CreateGameObject("Shine", &root.transform());
        root.AddComponent<Ticker>();
        return root;
    });
    for (auto _ : state) {
        GameObject& go = scene.Instantiate(coin);
        scene.Destroy(go);
        // The frame must run inside the loop, because destruction completes at its end; otherwise
        // destroyed objects would pile up over the iterations.
        engine.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace

BENCHMARK_MAIN();
