// velmora_assetgen OUTDIR: draws the game's sprites and synthesises its sounds into OUTDIR
// (Sprites/*.png, Sounds/*.wav, manifest.json, contact_sheet.png).
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "assetgen/AssetGenerator.h"

// Turns one argument, the output folder, into a full asset run: everything is generated in memory
// as a bundle, then written out, with the outcome reported through the exit code.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(stderr,
                     "usage: velmora_assetgen OUTDIR\n"
                     "Draws the sprites and synthesises the sounds of Velmora Farm into OUTDIR:\n"
                     "Sprites/*.png, Sounds/*.wav, manifest.json and contact_sheet.png.\n");
        // Two arguments here mean help was asked for, so "--help" exits 0, while a bare call (argc
        // 1) or an extra argument exits 2.
        return argc == 2 ? 0 : 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const assetgen::AssetGenerator::Bundle bundle = assetgen::AssetGenerator::Generate();
        assetgen::AssetGenerator::Write(bundle, argv[1]);
        // Steady time covers both generating and writing, unaffected by system clock changes.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("velmora_assetgen: %zu sprites, %zu sounds into %s (%.2f s)\n",
                    bundle.sprites.All().size(), bundle.sounds.size(), argv[1], seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_assetgen: %s\n", e.what());
        return 1;
    }
}
