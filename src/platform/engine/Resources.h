#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Picture.h"
#include "platform/engine/audio/SoundClip.h"

// The game's shipped resources, by path relative to the resource root, with forward slashes and
// with or without the file's extension ("Sounds/按钮" finds Sounds/按钮.wav). A missing resource
// is none, never an error; a path that is absolute or climbs out of the root ("..") is refused
// as missing. The root is the "assets" folder next to the executable unless set.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The whole text of a text asset (.txt, .json, .csv, .bytes), or none.
    static std::optional<std::string> LoadText(std::string_view path);
    // A sound clip (.wav, .ogg, .mp3) or a picture (.png, .jpg, .jpeg), or none. Lookups are
    // remembered, so asking again costs no disk access.
    static SoundClip LoadSound(std::string_view path);
    static Picture LoadPicture(std::string_view path);

    // A text asset held in memory under a path, found before the disk (tests, generated data).
    static void AddText(std::string path, std::string text);
    // Forgets texts added and remembered lookups.
    static void Clear();
};
