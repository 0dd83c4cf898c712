/*
 * Builds the sprites and sounds the SDL tests load, and offers font paths, a colour packer and a
 * picture comparison. The first call to Root makes the whole folder through a static local, so
 * later calls in the same program only return the path. Each file is written under a temporary
 * name and then renamed, and that order is what lets several test programs share one folder.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"

// A scratch assets folder for one test program: flat-colour sprites and a short tone, made
// by the test itself, and the path of the build's shipped fonts.
class TestAssets {
public:
    static std::filesystem::path Root() {
        static const std::filesystem::path root = Make();
        return root;
    }
    static std::string TextFont() {
        return std::string(VELMORA_TEST_BINARY_DIR) + "/../assets/Fonts/wqy-microhei.ttc";
    }
    static std::string EmojiFont() {
        return std::string(VELMORA_TEST_BINARY_DIR) + "/../assets/Fonts/NotoColorEmoji.ttf";
    }
    static std::string LatinFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

    // Packs an opaque pixel in the layout of SDL_PIXELFORMAT_ARGB8888, so results compare directly
    // with picture pixels: Argb(220, 30, 30) is 0xFFDC1E1E.
    static std::uint32_t Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

private:
    // A flat colour, a gradient, or the colour on the left half only (the right half clear).
    static void Sprite(const std::filesystem::path& file, std::uint32_t argb, bool gradient = false,
                       bool leftHalf = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 32; ++y) {
            // Rows are found through the pitch, since SDL may pad a row beyond its 32 * 4 = 128
            // bytes.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) +
                                                         y * s->pitch);
            for (int x = 0; x < 32; ++x) {
                // The gradient takes precedence and ignores argb. Its largest channel value is 31
                // * 8 = 248, so the cast to a byte loses nothing. A clear pixel is 0, with zero
                // alpha as well as no colour.
                row[x] = gradient              ? Argb(static_cast<std::uint8_t>(x * 8),
                                                      static_cast<std::uint8_t>(y * 8), 90)
                         : leftHalf && x >= 16 ? 0u
                                               : argb;
            }
        }
        const std::filesystem::path tmp = Temporary(file);
        IMG_SavePNG(s, tmp.string().c_str());
        SDL_FreeSurface(s);
        std::filesystem::rename(tmp, file);
    }

    // Test programs run in parallel and make the same files: each writes its own copy and
    // renames it into place, so no reader sees a half-written file.
    static std::filesystem::path Temporary(const std::filesystem::path& file) {
        // The temporary name stays in the target's folder, so the rename never crosses file
        // systems; the process id keeps parallel programs apart, as in "红.png.4242.tmp".
        return file.string() + "." + std::to_string(getpid()) + ".tmp";
    }

    static void Tone(const std::filesystem::path& file) {
        // A quarter second of mono sound: 22050 / 4 gives 5512 samples. The sign flips every 25
        // samples, so a full wave takes 50 and the tone is 22050 / 50 = 441 Hz.
        const int rate = 22050, samples = rate / 4;
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i)
            pcm[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>((i / 25) % 2 ? 3000 : -3000);
        const std::filesystem::path tmp = Temporary(file);
        std::ofstream out(tmp, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const std::uint32_t bytes = static_cast<std::uint32_t>(samples * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 5512
        // * 2 = 11024 of samples gives 11060. Numbers are written as they lie in memory, which
        // fits WAV on a little-endian machine.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
        // Closing flushes the buffered samples; renaming before that could expose a short file.
        out.close();
        std::filesystem::rename(tmp, file);
    }

    static std::filesystem::path Make() {
        const std::filesystem::path root =
            std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "sdl_test_assets";
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::create_directories(root / "Sounds");
        Sprite(root / "Sprites/红.png", Argb(220, 30, 30));
        Sprite(root / "Sprites/蓝.png", Argb(30, 60, 220));
        Sprite(root / "Sprites/草地.png", 0, true);
        Sprite(root / "Sprites/半.png", Argb(220, 30, 30), false, true);
        Tone(root / "Sounds/按钮.wav");
        Tone(root / "Sounds/音乐.wav");
        Tone(root / "Sounds/派对音乐.wav");
        return root;
    }
};

// The share of pixels whose every channel is within `tolerance` of the other picture's.
inline double Alike(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                    int tolerance) {
    // Needs a non-empty `a` and a `b` at least as long. Alpha counts as a channel, and the worst
    // of the four decides: with a tolerance of 3, channel differences of 0, 2, 3 and 5 do not
    // count as alike.
    std::size_t near = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                             static_cast<int>((b[i] >> shift) & 0xFF)));
        }
        near += worst <= tolerance ? 1 : 0;
    }
    return static_cast<double>(near) / static_cast<double>(a.size());
}
