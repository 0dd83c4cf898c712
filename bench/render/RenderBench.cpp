// Frames of a farm-like scene drawn by the software renderer into an offscreen surface:
// ground, nine field plots, thirty billboards, a UI bar with texts. "Baked" keeps the ground
// and plots in the static layer (as the game does); "Direct" draws them every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

// Fills a square ARGB surface and saves it as a PNG. Red grows with x and green with y over a
// fixed blue, so at size 128 the pixel at x = 64 has red 64 * 255 / 128 = 127. With `gradient`
// every pixel is opaque; without it only a disc is, and the corners stay fully transparent, which
// gives the animals a cut-out shape.
void Picture(const std::filesystem::path& file, int size, bool gradient) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y) {
        // Rows are `pitch` bytes apart, which may be more than size * 4, so the step is taken on a
        // byte pointer before the cast to pixels.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            // Squared distances spare a root: size * size / 4 is the square of the radius size /
            // 2.
            const bool inside =
                gradient || ((x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) <
                             size * size / 4);
            row[x] = inside ? 0xFF000000u | static_cast<Uint32>((x * 255 / size) << 16) |
                                  static_cast<Uint32>((y * 255 / size) << 8) | 0x40u
                            : 0u;
        }
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The sprites the benchmarks draw, made once in a folder of their own under $TMPDIR and
// removed at exit.
std::filesystem::path Assets() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            // mkdtemp overwrites the X's in place, so the pattern has to be a writable string;
            // afterwards it holds the real folder name.
            std::string pattern =
                (std::filesystem::temp_directory_path() / "velmora-bench-render-XXXXXX").string();
            // On failure `path` stays empty: no pictures are written, Assets() returns an empty
            // path and the destructor removes nothing.
            if (mkdtemp(pattern.data()) == nullptr) {
                return;
            }
            path = pattern;
            std::filesystem::create_directories(path / "Sprites");
            Picture(path / "Sprites/ground.png", 512, true);
            Picture(path / "Sprites/field.png", 256, true);
            Picture(path / "Sprites/animal.png", 128, false);
            Picture(path / "Sprites/bar.png", 64, true);
        }
        ~Folder() {
            // With an error code, a failed removal at exit is reported in `ec` instead of thrown
            // out of a destructor.
            std::error_code ec;
            if (!path.empty()) {
                std::filesystem::remove_all(path, ec);
            }
        }
    };
    // Built on the first call and shared by every later one, so all benchmark cases draw the same
    // files.
    static const Folder folder;
    return folder.path;
}

std::string FontPath() {
    const std::string shipped = std::string(VELMORA_BENCH_ASSETS) + "/Fonts/wqy-microhei.ttc";
    return std::filesystem::exists(shipped) ? shipped
                                            : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// A rectangle lying flat around `c`, with `hx` and `hz` as half sizes: the ground at z = 2 with hz
// = 14 reaches from z = -12 to 16. The camera looks towards +z, which puts +x on the left of the
// screen, so the corners run near left, near right, far right, far left.
WorldQuad Quad(std::string_view sprite, glm::vec3 c, float hx, float hz, bool isStatic) {
    WorldQuad q;
    q.sprite = sprite;
    q.corners[0] = c + glm::vec3(hx, 0, -hz);
    q.corners[1] = c + glm::vec3(-hx, 0, -hz);
    q.corners[2] = c + glm::vec3(-hx, 0, hz);
    q.corners[3] = c + glm::vec3(hx, 0, hz);
    q.grid = 8;
    q.isStatic = isStatic;
    return q;
}

// The text quads in `frame` point into this object's own run arrays, so a Farm must outlive the
// drawing of its frame, and a copy's quads would still point at the original's runs.
struct Farm {
    DrawFrame frame;
    TextCache::Run coins[2] = {{"金币 ", SDL_Color{255, 220, 60, 255}},
                               {"12.34M", SDL_Color{255, 255, 255, 255}}};
    TextCache::Run seeds[1] = {{"种子 56", SDL_Color{255, 255, 255, 255}}};
    TextCache::Run title[1] = {{"解锁农田", SDL_Color{255, 255, 255, 255}}};

    Farm(int w, int h, bool baked) {
        frame.clear = SDL_Color{140, 200, 240, 255};
        const glm::mat4 proj = glm::perspective(
            glm::radians(40.0f), static_cast<float>(w) / static_cast<float>(h), 0.3f, 200.0f);
        frame.viewProjection =
            proj * glm::lookAt(glm::vec3(0, 14, -16), glm::vec3(0, 0, 2), glm::vec3(0, 1, 0));
        // `baked` reaches only the ground and the nine plots; the animals and the UI are built
        // alike in both variants.
        frame.world.push_back(Quad("ground", {0, 0, 2}, 12, 14, baked));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                frame.world.push_back(
                    Quad("field", {(col - 1) * 4.0f, 0.01f, row * 4.0f}, 1.6f, 1.6f, baked));
            }
        }
        for (int i = 29; i >= 0; --i) {  // back to front
            // Six to a row, five rows: i = 29 stands at x = 4, z = 8, the farthest row, and i = 0
            // at x = -4, z = 0.
            const glm::vec3 foot{static_cast<float>(i % 6) * 1.6f - 4.0f, 0,
                                 static_cast<float>(i / 6) * 2.0f};
            WorldQuad b;
            b.sprite = "animal";
            // Upright quads in the same corner order as Quad, with the feet in place of the near
            // edge.
            b.corners[0] = foot + glm::vec3(0.6f, 0, 0);
            b.corners[1] = foot + glm::vec3(-0.6f, 0, 0);
            b.corners[2] = foot + glm::vec3(-0.6f, 1.2f, 0);
            b.corners[3] = foot + glm::vec3(0.6f, 1.2f, 0);
            frame.world.push_back(b);
        }
        // The UI is laid out for a width of 1080; at 540 the scale is 0.5, so the bar is 80 pixels
        // high and the text 24.
        const float s = static_cast<float>(w) / 1080.0f;
        UiQuad bar;
        bar.sprite = "bar";
        bar.corners[0] = {0, 0};
        bar.corners[1] = {static_cast<float>(w), 0};
        bar.corners[2] = {static_cast<float>(w), 160 * s};
        bar.corners[3] = {0, 160 * s};
        bar.border = glm::vec4(16);
        bar.borderScale = s;
        frame.ui.push_back(bar);
        auto text = [&](TextCache::Run* runs, std::size_t n, float x, float y) {
            UiQuad t;
            t.kind = UiQuad::Kind::Text;
            t.corners[0] = {x * s, y * s};
            t.corners[1] = {(x + 400) * s, y * s};
            t.corners[2] = {(x + 400) * s, (y + 80) * s};
            t.corners[3] = {x * s, (y + 80) * s};
            t.runs = runs;
            t.runCount = n;
            t.layout.pixelSize = static_cast<int>(48 * s);
            t.alignY = 0.5f;
            frame.ui.push_back(t);
        };
        text(coins, 2, 40, 40);
        text(seeds, 1, 600, 40);
        text(title, 1, 340, 1700);
    }
};

void DrawFarm(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = w * 16 / 9;
    const bool baked = state.range(1) != 0;
    Log::SetConsole(false);
    // The first call writes the pictures, so it happens here, outside the timed loop.
    Resources::SetRoot(Assets());
    OffscreenRenderer renderer({w, h, FontPath(), {}});
    Farm farm(w, h, baked);
    renderer.DrawFrame(farm.frame);  // sprites and texts loaded, static layer baked
    for (auto _ : state) {
        renderer.DrawFrame(farm.frame);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + (baked ? " baked" : " direct"));
}

}  // namespace

// Four cases, two widths each baked and direct, timed by the wall clock rather than the thread's
// CPU time; the fps rate uses the same clock.
BENCHMARK(DrawFarm)
    ->ArgsProduct({{540, 1080}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
