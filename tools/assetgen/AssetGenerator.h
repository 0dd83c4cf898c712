#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/Sound.h"
#include "assetgen/SpriteBook.h"

namespace assetgen {

// Draws every sprite, synthesises every sound and encodes them, with the manifest that
// lists them, as files ready to be written under an asset folder.
class AssetGenerator {
public:
    struct File {
        std::string path;  // relative to the asset folder, '/'-separated, UTF-8
        std::vector<uint8_t> bytes;
    };
    struct Bundle {
        SpriteBook sprites;
        std::vector<Sound> sounds;
        std::vector<File> files;  // Sprites/*.png, Sounds/*.wav, contact_sheet.png, manifest.json
    };
    // What the files are for. The web page is downloaded: its sprites are palette PNGs where
    // that cannot be told apart (PngWriter::EncodeSmallest), it has the installed game's icons
    // (Web/icon-192.png, Web/icon-512.png) and no contact sheet.
    enum class Target { Desktop, Web };

    // Plans every sprite of the game into `book` (drawing happens later).
    static void PlanSprites(SpriteBook& book);
    static SpriteBook DrawSprites();
    static std::string Manifest(const SpriteBook& sprites, const std::vector<Sound>& sounds);
    static Bundle Generate(Target target = Target::Desktop);
    // Writes the bundle under `dir`, first removing generated files that are no longer
    // made (other files in the folder are left alone). The manifest is written last, so
    // its presence means a complete set. Throws std::runtime_error when a write fails.
    static void Write(const Bundle& bundle, const std::filesystem::path& dir);
};

}  // namespace assetgen
