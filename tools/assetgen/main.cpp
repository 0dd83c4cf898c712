// velmora_assetgen [--web] OUTDIR: draws the game's sprites and synthesises its sounds into
// OUTDIR (Sprites/*.png, Sounds/*.wav, manifest.json, contact_sheet.png); with --web, for the
// page's download (palette sprites where they look the same, the app icons, no contact sheet).
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "assetgen/AssetGenerator.h"

int main(int argc, char** argv) {
    const bool web = argc == 3 && std::string(argv[1]) == "--web";
    const int out = web ? 2 : 1;
    if ((argc != 2 && !web) || std::string(argv[out]) == "--help" ||
        std::string(argv[out]) == "-h") {
        std::fprintf(stderr,
                     "usage: velmora_assetgen [--web] OUTDIR\n"
                     "Draws the sprites and synthesises the sounds of Velmora Farm into OUTDIR:\n"
                     "Sprites/*.png, Sounds/*.wav, manifest.json and contact_sheet.png.\n"
                     "--web: for the web page (palette sprites where they look the same, the\n"
                     "app icons Web/icon-192.png and Web/icon-512.png, no contact sheet).\n");
        return argc == 2 ? 0 : 2;
    }
    try {
        using Target = assetgen::AssetGenerator::Target;
        const auto start = std::chrono::steady_clock::now();
        const assetgen::AssetGenerator::Bundle bundle =
            assetgen::AssetGenerator::Generate(web ? Target::Web : Target::Desktop);
        assetgen::AssetGenerator::Write(bundle, argv[out]);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("velmora_assetgen: %zu sprites, %zu sounds into %s (%.2f s)\n",
                    bundle.sprites.All().size(), bundle.sounds.size(), argv[out], seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_assetgen: %s\n", e.what());
        return 1;
    }
}
