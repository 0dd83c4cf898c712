#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsStore.h"

// The save as one text that a player can carry to another device or browser and read back:
//
//   velmora-save 1                      the format's name and version
//   int FieldData0IsOpen 1              one row a line, in key order: kind, key, value
//   text PlayerCoints 1234
//   float shopSeedPer 0.02
//   text OnlineConfigDefault NoTouchFullScreenTime:300%0D%0A
//   crc32 5e0a1b2c                      CRC-32 of every line above, each ended by "\n"
//
// Every line is printable ASCII in words separated by one blank, so the text survives
// clipboards, mail and chat. A key and a text value are percent-encoded (every byte outside
// "!" to "~", and "%" itself, as %XX); an empty text is "-" and a text that is "-" is %2D.
// An integer is its decimal digits, a float its shortest decimal form. Readers accept "\r\n"
// or "\r" line ends, runs of blanks and blank lines around the text (the checksum is taken
// over the words as they stand, one blank between them): anything else that differs from what
// was written (a cut, a changed character, a row too many) fails the checksum or the format.
class SaveText {
public:
    static constexpr std::string_view kFormat = "velmora-save";
    static constexpr int kVersion = 1;
    // Limits a reader holds every text to (a real save is a few kilobytes).
    static constexpr std::size_t kMaxBytes = std::size_t{1024} * 1024;
    static constexpr std::size_t kMaxKeyBytes = 200;
    static constexpr std::size_t kMaxValueBytes = std::size_t{128} * 1024;

    struct Row {
        std::string key;
        SettingsStore::SavedValue value;  // Int, Float or Text
    };

    // Why a text was not taken.
    enum class Problem {
        None,
        Empty,     // nothing but blanks
        TooLong,   // longer than kMaxBytes
        Foreign,   // does not begin as a save of this game does
        Newer,     // a later version of the format, from a newer game
        Cut,       // its checksum line is missing: the text was not copied whole
        Damaged,   // the checksum does not match: a character was changed
        Malformed  // the checksum matches, but a row is not one the game writes
    };

    struct Reading {
        std::vector<Row> rows;  // in key order; empty unless problem is None
        Problem problem = Problem::None;
        std::string detail;  // for the log: which line and what was found
        explicit operator bool() const { return problem == Problem::None; }
    };

    // The text of these rows (sorted by key here; keys must be unique).
    static std::string Write(std::vector<Row> rows);
    // Reads a text; any problem gives no rows at all.
    static Reading Read(std::string_view text);

    // The store's readable values as rows, but those whose key `skip` holds (a value that does
    // not parse as its kind is left out: it reads as the default anyway).
    static std::vector<Row> RowsOf(SettingsStore& store,
                                   const std::function<bool(std::string_view)>& skip = {});
    // Makes the store hold exactly these rows, apart from the keys `keep` holds, which stay as
    // they are (neither written nor removed), then saves: one commit, all or nothing.
    static void Replace(SettingsStore& store, const std::vector<Row>& rows,
                        const std::function<bool(std::string_view)>& keep = {});

    // CRC-32 (the one of zlib and PNG).
    static std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
};
