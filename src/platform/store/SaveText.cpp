/*
 * Turns settings rows into one checksummed text, reads such a text back, and moves rows between a
 * store and that form. Writing sorts the rows, encodes each as three words and ends with a CRC
 * over all that came before. Reading splits the text into words, then checks size, header,
 * version, checksum and rows in that order, and the first problem ends it with no rows. The last
 * two functions are the store's side: one collects rows for writing, the other makes a store match
 * rows that were read. No state is kept between calls; the CRC table is a constant.
 */
#include "platform/store/SaveText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace {

using Kind = SettingsStore::SavedValue::Kind;

// Each entry is the CRC of one byte value, worked out by eight shift steps, lowest bit first. For
// n = 128 seven shifts bring c down to 1, and the eighth finds the low bit set and gives
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Must stay a literal: Write hands its data() to snprintf as a C string, which needs the ending
// zero byte.
constexpr std::string_view kChecksumWord = "crc32";
constexpr char kHex[] = "0123456789ABCDEF";

// The blank (0x20) is outside the range on purpose, since blanks separate words.
bool Printable(unsigned char c) {
    return c >= 0x21 && c <= 0x7E;
}

// A key or a text as one word.
std::string Encode(std::string_view bytes) {
    // An empty word would vanish when the line is split again and leave the row with two words, so
    // emptiness needs a sign of its own.
    if (bytes.empty()) {
        return "-";
    }
    // Only a text that is exactly "-" clashes with the sign for empty; "--" or "a-b" go out as
    // they are.
    if (bytes == "-") {
        return "%2D";
    }
    std::string word;
    word.reserve(bytes.size());
    for (const char ch : bytes) {
        // Through unsigned char, because a plain char may be negative and c >> 4 would then index
        // outside kHex. A line feed, 0x0A, becomes "%0A".
        const auto c = static_cast<unsigned char>(ch);
        if (Printable(c) && c != '%') {
            word.push_back(ch);
        } else {
            word.push_back('%');
            word.push_back(kHex[c >> 4]);
            word.push_back(kHex[c & 15]);
        }
    }
    return word;
}

// Takes small letters as well, though Encode writes capitals; -1 for anything that is not a hex
// digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The reverse of Encode. On false, `out` may hold the part decoded so far, so callers must drop
// it.
bool Decode(std::string_view word, std::string& out) {
    out.clear();
    if (word == "-") {
        return true;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (!Printable(c)) {
            return false;
        }
        if (c != '%') {
            out.push_back(word[i]);
            continue;
        }
        // Both digits must lie inside the word: for "%4" i + 2 is 2, equal to the size, and the
        // word is refused; "%41" has size 3 and passes.
        if (i + 2 >= word.size()) {
            return false;
        }
        const int high = HexDigit(word[i + 1]);
        const int low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t point = 0;
        // C0 and C1 could only begin overlong forms, and F5 and above only code points past the
        // limit, so no branch takes them.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Smallest code point for each count of extra bytes. E0 80 AF decodes to 0x2F, below
        // 0x800, so it is an overlong form and refused.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Unreadable would come out as "text" too; RowsOf leaves such values out before they get here.
std::string_view KindWord(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        default:
            return "text";
    }
}

std::string ValueWord(const SettingsStore::SavedValue& value) {
    switch (value.kind) {
        case Kind::Int:
            return std::to_string(value.intValue);
        case Kind::Float: {
            char text[32];
            // Gives the shortest digits that read back as the same float, whatever the locale. No
            // zero byte is added, so the length comes from written.ptr.
            const auto written = std::to_chars(text, text + sizeof text, value.floatValue);
            return std::string(text, written.ptr);
        }
        default:
            return Encode(value.text);
    }
}

// The text's lines as words; blank lines left out.
std::vector<std::vector<std::string_view>> Lines(std::string_view text) {
    // The words are views into `text`, which must outlive the result.
    std::vector<std::vector<std::string_view>> lines;
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    auto endWord = [&](std::size_t at) {
        if (start != std::string_view::npos) {
            words.push_back(text.substr(start, at - start));
            start = std::string_view::npos;
        }
    };
    // Runs one step past the end with a made-up line feed, so that a last line without a line end
    // is closed like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (c == ' ' || c == '\t') {
            endWord(i);
        } else if (c == '\n' || c == '\r') {
            // In "\r\n" the second character finds no words and adds no line, which is also how
            // blank lines drop out.
            endWord(i);
            if (!words.empty()) {
                lines.push_back(std::move(words));
                words.clear();
            }
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return lines;
}

// Rebuilds a line in the exact spacing Write uses, so the checksum does not depend on extra blanks
// or on the kind of line end.
std::string Joined(const std::vector<std::string_view>& words) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            line.push_back(' ');
        }
        line.append(words[i]);
    }
    line.push_back('\n');
    return line;
}

// Makes a word from an unchecked text fit for a log line: 40 bytes at most, and "?" for each byte
// outside printable ASCII.
std::string Shown(std::string_view word) {
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (const char ch : word.substr(0, kShown)) {
        const auto c = static_cast<unsigned char>(ch);
        shown.push_back(c >= 0x20 && c < 0x7F ? ch : '?');
    }
    return word.size() > kShown ? shown + "..." : shown;
}

SaveText::Reading Refused(SaveText::Problem problem, std::string detail) {
    SaveText::Reading reading;
    reading.problem = problem;
    reading.detail = std::move(detail);
    return reading;
}

// One row's words as a row; empty `why` when it is one the game writes.
SaveText::Row ReadRow(const std::vector<std::string_view>& words, std::string& why) {
    SaveText::Row row;
    if (words.size() != 3) {
        why = "a row has " + std::to_string(words.size()) + " words instead of 3";
        return row;
    }
    // "-" decodes without error but to an empty key, hence the second test.
    if (!Decode(words[1], row.key) || row.key.empty()) {
        why = "the key '" + Shown(words[1]) + "' is not written as keys are";
        return row;
    }
    if (row.key.size() > SaveText::kMaxKeyBytes || !IsUtf8(row.key) ||
        std::any_of(row.key.begin(), row.key.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        why = "the key '" + Shown(words[1]) + "' is not a key the game uses";
        return row;
    }
    const std::string_view kind = words[0];
    const std::string_view value = words[2];
    const char* end = value.data() + value.size();
    if (kind == "int") {
        row.value.kind = Kind::Int;
        // from_chars takes no leading "+" or blank and stops at the first character that does not
        // fit: "12x" fails on ptr, 2147483648 on ec.
        const auto [ptr, ec] = std::from_chars(value.data(), end, row.value.intValue);
        if (ec != std::errc() || ptr != end) {
            why = "the integer of '" + row.key + "' is '" + Shown(value) + "'";
            return row;
        }
        // Written anew from the number, so "007" is kept as "7"; a float below keeps the spelling
        // it came with.
        row.value.text = std::to_string(row.value.intValue);
    } else if (kind == "float") {
        row.value.kind = Kind::Float;
        // from_chars also accepts "inf" and "nan", so the finite test is needed besides the error
        // checks.
        const auto [ptr, ec] = std::from_chars(value.data(), end, row.value.floatValue);
        if (ec != std::errc() || ptr != end || !std::isfinite(row.value.floatValue)) {
            why = "the number of '" + row.key + "' is '" + Shown(value) + "'";
            return row;
        }
        row.value.text = std::string(value);
    } else if (kind == "text") {
        row.value.kind = Kind::Text;
        // Encoding makes at most three characters of a byte, so a word over three times the limit
        // cannot decode to a permitted text and is refused before any decoding work.
        if (value.size() > 3 * SaveText::kMaxValueBytes || !Decode(value, row.value.text) ||
            row.value.text.size() > SaveText::kMaxValueBytes || !IsUtf8(row.value.text) ||
            row.value.text.find('\0') != std::string::npos) {
            why = "the text of '" + row.key + "' is not one the game writes";
            return row;
        }
    } else {
        why = "a row of the kind '" + Shown(kind) + "'";
    }
    return row;
}

}  // namespace

// The complement on the way in undoes the one on the way out, so a result can be passed back as
// `crc` to go on: Crc32(b, Crc32(a)) equals the CRC of a followed by b. Read relies on this to go
// line by line.
std::uint32_t SaveText::Crc32(std::string_view bytes, std::uint32_t crc) {
    crc = ~crc;
    for (const char c : bytes) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::string SaveText::Write(std::vector<Row> rows) {
    // A fixed order gives the same text for the same rows, whatever order they came in.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    std::string text = std::string(kFormat) + " " + std::to_string(kVersion) + "\n";
    for (const Row& row : rows) {
        text.append(KindWord(row.value.kind));
        text.push_back(' ');
        text.append(Encode(row.key));
        text.push_back(' ');
        text.append(ValueWord(row.value));
        text.push_back('\n');
    }
    // Taken over the whole text so far, the last line end included. Eight digits with leading
    // zeros are what Read insists on.
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "%s %08x\n", kChecksumWord.data(),
                  static_cast<unsigned>(Crc32(text)));
    return text + checksum;
}

SaveText::Reading SaveText::Read(std::string_view text) {
    // Comes first, so that an oversized text is not even split into words.
    if (text.size() > kMaxBytes) {
        return Refused(Problem::TooLong, std::to_string(text.size()) + " bytes");
    }
    const auto lines = Lines(text);
    if (lines.empty()) {
        return Refused(Problem::Empty, "no words");
    }
    const auto& header = lines.front();
    if (header[0] != kFormat || header.size() != 2) {
        return Refused(Problem::Foreign, "it begins with '" + Shown(header[0]) + "'");
    }
    // The version is judged before the checksum and the rows, so a text from a later format is
    // reported as Newer even if the rest of it is laid out differently.
    int version = 0;
    const std::string_view versionWord = header[1];
    const auto parsed =
        std::from_chars(versionWord.data(), versionWord.data() + versionWord.size(), version);
    // Tells a version too big for an int from nonsense: 99999999999 is all digits and counts as
    // Newer, while -99999999999 overflows as well but is Foreign.
    const bool digits = std::all_of(versionWord.begin(), versionWord.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
    const bool tooLarge = digits && parsed.ec == std::errc::result_out_of_range;
    if (!tooLarge && (parsed.ec != std::errc() ||
                      parsed.ptr != versionWord.data() + versionWord.size() || version < 1)) {
        return Refused(Problem::Foreign, "its version is '" + Shown(versionWord) + "'");
    }
    if (tooLarge || version > kVersion) {
        return Refused(Problem::Newer, "version " + Shown(versionWord));
    }
    const auto& last = lines.back();
    // A text that lost its end has some other line here, or just the header, and is called Cut
    // rather than Damaged.
    const bool checksummed =
        lines.size() >= 2 && last.size() == 2 && last[0] == kChecksumWord && last[1].size() == 8 &&
        std::all_of(last[1].begin(), last[1].end(),
                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    if (!checksummed) {
        return Refused(Problem::Cut, "no checksum line at its end");
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        crc = Crc32(Joined(lines[i]), crc);
    }
    std::uint32_t written = 0;
    // Needs no error check: the test above has made sure of eight hex digits, which fit 32 bits
    // exactly.
    std::from_chars(last[1].data(), last[1].data() + 8, written, 16);
    if (crc != written) {
        return Refused(Problem::Damaged, "the checksum does not match");
    }
    Reading reading;
    // Skips the header and the checksum line. The row number in the message counts from 1 after
    // the header, blank lines not counted.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string why;
        Row row = ReadRow(lines[i], why);
        if (!why.empty()) {
            return Refused(Problem::Malformed, "row " + std::to_string(i) + ": " + why);
        }
        reading.rows.push_back(std::move(row));
    }
    // Two spellings of one key ("A" and "%41") are one key too.
    std::sort(reading.rows.begin(), reading.rows.end(),
              [](const Row& a, const Row& b) { return a.key < b.key; });
    // Equal keys are neighbours after the sort. The checksum cannot find them, as a text with a
    // key twice can carry a matching one.
    for (std::size_t i = 1; i < reading.rows.size(); ++i) {
        if (reading.rows[i].key == reading.rows[i - 1].key) {
            return Refused(Problem::Malformed,
                           "the key '" + Shown(reading.rows[i].key) + "' is there twice");
        }
    }
    return reading;
}

std::vector<SaveText::Row> SaveText::RowsOf(SettingsStore& store,
                                            const std::function<bool(std::string_view)>& skip) {
    std::vector<Row> rows;
    for (std::string& key : store.Keys()) {
        if (skip && skip(key)) {
            continue;
        }
        // Peek, unlike the typed getters, needs no kind and logs no mismatch.
        std::optional<SettingsStore::SavedValue> value = store.Peek(key);
        if (!value || value->kind == Kind::Unreadable) {
            continue;
        }
        rows.push_back({std::move(key), std::move(*value)});
    }
    return rows;
}

void SaveText::Replace(SettingsStore& store, const std::vector<Row>& rows,
                       const std::function<bool(std::string_view)>& keep) {
    // Views of the keys in `rows`, which stays unchanged for the whole call.
    std::set<std::string_view> incoming;
    for (const Row& row : rows) {
        incoming.insert(row.key);
    }
    for (const std::string& key : store.Keys()) {
        // Keys about to be written are not deleted first, so a store that skips equal values has
        // nothing to write for them.
        if ((keep && keep(key)) || incoming.count(key) != 0) {
            continue;
        }
        store.DeleteKey(key);
    }
    for (const Row& row : rows) {
        // `keep` wins over the rows: a key in both stays as the store has it.
        if (keep && keep(row.key)) {
            continue;
        }
        switch (row.value.kind) {
            case Kind::Int:
                store.SetInt(row.key, row.value.intValue);
                break;
            case Kind::Float:
                store.SetFloat(row.key, row.value.floatValue);
                break;
            default:
                store.SetString(row.key, row.value.text);
                break;
        }
    }
    // One Save after all changes, so that deletions and new values are committed together.
    store.Save();
}
