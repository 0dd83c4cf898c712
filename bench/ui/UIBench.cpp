#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerListener.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"

namespace {

// What the listeners heard: the benchmarks report them, so a scene that routes nowhere shows.
int enters = 0;
int clicks = 0;

// The farm screen as the UI sees it: a swipe layer at the back, a HUD bar with the wallet and
// its buttons, the running buffs and the party line, nine field panes (frame, title, level,
// animal, production bar, rate, coin mark, unlock and upgrade buttons with labels, under a
// canvas group each), coins rising from them, a bottom bar of shop buttons, and a popup canvas
// with a tip line and a closed (inactive) shop panel.
class FarmScreen {
public:
    FarmScreen() {
        Screen::SetSize(1080, 1920);
        Scene& scene = engine.scene();
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();

        GameObject& game = MakeCanvas(scene, "GameCanvas", 0);
        Listen(Img(game, "SwipeLayer", {0, 0}, {1080, 1920}).gameObject());

        GameObject& hud = Img(game, "HudBar", {0, 880}, {1080, 160}).gameObject();
        Img(hud, "CoinIcon", {-480, 0}, {64, 64});
        Label(hud, "Coins", {-300, 0}, {280, 60}, "<color=#FFD700>1.234K</color>");
        Img(hud, "SeedIcon", {-100, 0}, {64, 64});
        Label(hud, "Seeds", {60, 0}, {220, 60}, "56.78M");
        for (int i = 0; i < 3; ++i) {
            GameObject& b =
                ButtonWithLabel(hud, "HudButton" + std::to_string(i),
                                {260.0f + 110.0f * static_cast<float>(i), 0}, {96, 96}, "设置");
            Img(b, "Badge", {40, 40}, {24, 24});
        }

        // The buffs running now (icon and time left) and the party line under the wallet.
        for (int i = 0; i < 6; ++i) {
            const float x = -450.0f + 120.0f * static_cast<float>(i);
            Img(game, "Buff" + std::to_string(i), {x, 760}, {64, 64});
            Label(game, "BuffTime" + std::to_string(i), {x, 710}, {110, 30}, "00:12:34");
        }
        Label(game, "Party", {0, 660}, {600, 40}, "<color=#FF4040>派对</color> 2倍速度");
        // Coins just collected, rising from the panes.
        for (int i = 0; i < 8; ++i) {
            Label(game, "Gain" + std::to_string(i), {-400.0f + 110.0f * static_cast<float>(i), 300},
                  {100, 40}, "+12.5K");
        }

        for (int i = 0; i < 9; ++i) {
            const float x = -360.0f + 360.0f * static_cast<float>(i % 3);
            const float y = 520.0f - 440.0f * static_cast<float>(i / 3);
            GameObject& pane =
                Img(game, "Pane" + std::to_string(i), {x, y}, {340, 420}).gameObject();
            pane.AddComponent<CanvasGroup>();
            Label(pane, "Title", {0, 180}, {300, 40}, "牧场");
            Label(pane, "Level", {120, 180}, {80, 40}, "Lv.12");
            Img(pane, "Animal", {0, 60}, {160, 160});
            Img(pane, "BarBack", {0, -50}, {300, 24});
            Image& fill = Img(pane, "BarFill", {0, -50}, {296, 20});
            fill.type = Image::Type::Filled;
            fill.SetFillAmount(0.1f * static_cast<float>(i));
            Label(pane, "Rate", {0, -90}, {300, 36}, "<color=#00FF00>12.5</color>/s");
            Listen(Img(pane, "CoinMark", {110, 100}, {80, 80}).gameObject());
            ButtonWithLabel(pane, "Unlock", {-80, -160}, {140, 60}, "解锁");
            ButtonWithLabel(pane, "Upgrade", {80, -160}, {140, 60}, "升级");
        }

        GameObject& bottom = Img(game, "BottomBar", {0, -880}, {1080, 160}).gameObject();
        for (int i = 0; i < 5; ++i) {
            GameObject& b =
                ButtonWithLabel(bottom, "Shop" + std::to_string(i),
                                {-432.0f + 216.0f * static_cast<float>(i), 0}, {180, 120}, "商店");
            Img(b, "Icon", {0, 20}, {64, 64});
        }

        GameObject& popup = MakeCanvas(scene, "PopupCanvas", 10);
        Label(popup, "Tip", {0, 300}, {800, 80}, "滑动收集金币");
        GameObject& shop = Img(popup, "ShopPanel", {0, 0}, {900, 1200}).gameObject();
        for (int i = 0; i < 10; ++i) {
            GameObject& item =
                ButtonWithLabel(shop, "Item" + std::to_string(i),
                                {0, 500.0f - 110.0f * static_cast<float>(i)}, {800, 100}, "购买");
            Img(item, "Icon", {-340, 0}, {80, 80});
        }
        shop.SetActive(false);

        engine.RunFrame(1.0 / 60.0);  // Start everything, lay it out once
        eventSystem = EventSystem::current();
    }

    // How many graphics are in the scene, active or not (the HUD's size).
    int GraphicCount() const { return graphics; }

    Engine engine;
    EventSystem* eventSystem = nullptr;

private:
    GameObject& MakeCanvas(Scene& scene, const std::string& name, int order) {
        GameObject& go = scene.CreateGameObject(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = order;
        return go;
    }

    RectTransform& Rect(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        GameObject& go = engine.scene().CreateGameObject(name, &parent.transform());
        RectTransform& r = go.AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(at);
        return r;
    }

    Image& Img(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        ++graphics;
        Image& img = Rect(parent, name, at, size).gameObject().AddComponent<Image>();
        img.sprite = "UI/" + name;
        return img;
    }

    Text& Label(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                const char* text) {
        ++graphics;
        Text& t = Rect(parent, name, at, size).gameObject().AddComponent<Text>();
        t.SetFontSize(32);
        t.SetText(text);
        t.raycastTarget = false;
        return t;
    }

    GameObject& ButtonWithLabel(GameObject& parent, const std::string& name, glm::vec2 at,
                                glm::vec2 size, const char* text) {
        GameObject& go = Img(parent, name, at, size).gameObject();
        go.AddComponent<Button>().onClick.AddListener([] { ++clicks; });
        Label(go, "Label", {0, 0}, size, text);
        return go;
    }

    static void Listen(GameObject& go) {
        PointerListener& l = go.AddComponent<PointerListener>();
        l.onEnter = [](const PointerEventData&) { ++enters; };
        l.onExit = [](const PointerEventData&) {};
        l.onDown = [](const PointerEventData&) {};
        l.onBeginDrag = [](const PointerEventData&) {};
        l.onDrag = [](const PointerEventData&) {};
        l.onEndDrag = [](const PointerEventData&) {};
    }

    int graphics = 0;
};

// A swipe across the panes as a finger sends it: a point every 16 pixels along each row of
// panes, through the animals and coin marks, starting on the swipe layer left of the panes.
std::vector<glm::vec2> SwipePath() {
    std::vector<glm::vec2> path;
    for (int row = 0; row < 3; ++row) {
        const float y = 1580.0f - 440.0f * static_cast<float>(row);
        for (int i = 0; i <= 66; ++i) {
            path.push_back({10.0f + 16.0f * static_cast<float>(i), y});
        }
    }
    return path;
}

void Silence() {
    Log::SetConsole(false);
}

// Building the draw list once (what the renderer asks for every frame), layout included.
void BM_UIDrawListBuild(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    std::vector<UIDrawItem> items;
    for (auto _ : state) {
        UIDrawList::Build(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["graphics"] = farm.GraphicCount();
}
BENCHMARK(BM_UIDrawListBuild)->Unit(benchmark::kMicrosecond);

// The same after a change of drawing order every frame (a pane brought to the front): the
// registry sorts its graphics again each time, the worst case for it.
void BM_UIDrawListBuildAfterReorder(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    std::vector<UIDrawItem> items;
    GameObject* panes[9];
    for (int i = 0; i < 9; ++i) {
        panes[i] = farm.engine.scene().Find("Pane" + std::to_string(i));
    }
    int next = 0;
    for (auto _ : state) {
        panes[next]->transform().SetAsLastSibling();
        next = (next + 1) % 9;
        UIDrawList::Build(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UIDrawListBuildAfterReorder)->Unit(benchmark::kMicrosecond);

// The layout pass alone (both the draw list and the routing run it first).
void BM_UILayout(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

// One frame of a swipe: the Input phase's routing of three pointer moves (a finger held down,
// dragging the swipe layer and entering and leaving coin marks), layout included.
void BM_UIRouteSwipeFrame(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    const std::vector<glm::vec2> path = SwipePath();
    std::size_t at = 0;
    farm.eventSystem->Process({PointerEvent::Kind::Down, 0, path[0]});
    enters = 0;
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        for (int i = 0; i < 3; ++i) {
            at = (at + 1) % path.size();
            farm.eventSystem->Process({PointerEvent::Kind::Move, 0, path[at]});
        }
    }
    farm.eventSystem->Process({PointerEvent::Kind::Up, 0, path[at]});
    state.counters["enters"] = benchmark::Counter(enters, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UIRouteSwipeFrame)->Unit(benchmark::kMicrosecond);

// One frame with a tap on a pane's upgrade button: down and up (click) in the same frame.
void BM_UIRouteTapFrame(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    const glm::vec2 upgrade{620.0f, 1320.0f};  // the middle pane of the top row
    clicks = 0;
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        farm.eventSystem->Process({PointerEvent::Kind::Down, 0, upgrade});
        farm.eventSystem->Process({PointerEvent::Kind::Up, 0, upgrade});
    }
    state.counters["clicks"] = benchmark::Counter(clicks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UIRouteTapFrame)->Unit(benchmark::kMicrosecond);

// The top-most pointer target at one point (what each routed event asks several times).
void BM_UIRaycastTop(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    const std::vector<glm::vec2> path = SwipePath();
    std::size_t at = 0;
    for (auto _ : state) {
        at = (at + 1) % path.size();
        benchmark::DoNotOptimize(farm.eventSystem->RaycastTop(path[at]));
    }
}
BENCHMARK(BM_UIRaycastTop)->Unit(benchmark::kMicrosecond);

// A whole frame of the engine during a swipe, then the draw list the renderer would read.
void BM_UIWholeSwipeFrame(benchmark::State& state) {
    Silence();
    FarmScreen farm;
    const std::vector<glm::vec2> path = SwipePath();
    std::size_t at = 0;
    std::vector<UIDrawItem> items;
    Input::QueuePointer({PointerEvent::Kind::Down, 0, path[0]});
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            at = (at + 1) % path.size();
            Input::QueuePointer({PointerEvent::Kind::Move, 0, path[at]});
        }
        farm.engine.RunFrame(1.0 / 60.0);
        UIDrawList::Build(items);
        benchmark::DoNotOptimize(items.data());
    }
    Input::QueuePointer({PointerEvent::Kind::Up, 0, path[at]});
    farm.engine.RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_UIWholeSwipeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
