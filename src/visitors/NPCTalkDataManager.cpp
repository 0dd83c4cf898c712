/*
 * Splits three text assets into name characters, English names and talk groups, then serves random
 * names and their English counterparts from them. Awake does the parsing once, so the assets have
 * to be filled in before it runs. An empty result is logged but does not stop the others, and the
 * lookups handle empty lists themselves. Visitors keep a talk group as an index and their English
 * name is found by position, so reordering the texts changes what saved visitors say or are
 * called.
 */
#include "visitors/NPCTalkDataManager.h"

#include <cstdint>

#include "core/TextTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

// The byte length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // The text ends inside the sequence; reading on would run past its end.
    if (i + length > text.size()) {
        return 0;
    }
    // Each following byte must look like 10xxxxxx and adds six bits. For 乐 (E4 B9 90) code runs
    // 0x4, 0x139, 0x4E50.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Two-byte overlong forms need no test here, since the leads C0 and C1 were refused above.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

// A semicolon separates the fields of an identity line, so one inside a name would shift the
// fields after it and the saved guest could not be read back. The last two are the ideographic
// space and the byte order mark.
bool IsLeftOut(std::string_view character) {
    return character == " " || character == "\t" || character == "\r" || character == "\n" ||
           character == ";" || character == "\u3000" || character == "\uFEFF";
}

}  // namespace

std::vector<NPCTalkDataManager::TalkGroup> NPCTalkDataManager::ParseTalkTable(
    std::string_view text) {
    std::vector<TalkGroup> groups;
    TextTable::ForEachLine(text, [&](int, const std::vector<std::string_view>& fields) {
        // Shorter lines are skipped and take no index, so a talk group's number counts accepted
        // lines, not lines of the text. The fields are copied because they are views into the
        // text.
        if (fields.size() >= 2) {
            groups.push_back({std::string(fields[0]), std::string(fields[1])});
        }
    });
    return groups;
}

std::vector<std::string> NPCTalkDataManager::EnglishNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t at = 0;
    // For "ab\r\ncd" the pieces are "ab", an empty one between the two line breaks, which is
    // skipped, and "cd". Then at becomes 7, past the size of 6, and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view name = text.substr(at, end - at);
        const std::size_t first = name.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
            names.emplace_back(name);
        }
        at = end + 1;
    }
    return names;
}

std::vector<std::string> NPCTalkDataManager::NameCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Moves on by a single byte, so reading picks up again at the next valid character.
            ++i;  // not UTF-8: no syllable of a name
            continue;
        }
        const std::string_view character = text.substr(i, length);
        i += length;
        // Drops control characters and DEL. Duplicates are kept, so a character written twice is
        // drawn more often.
        if (!IsLeftOut(character) && static_cast<unsigned char>(character[0]) >= 0x20 &&
            character[0] != 0x7F) {
            characters.emplace_back(character);
        }
    }
    return characters;
}

void NPCTalkDataManager::Awake() {
    SingletonComponent::Awake();
    if (Instance() != this) {
        return;  // a duplicate, on its way out
    }
    nameText = NameCharacters(nameTextAsset);
    if (nameText.empty()) {
        Log::Error("visitors", "the name text holds no character: visitors go without names");
    }
    englishNames_ = EnglishNames(englishNameAsset);
    if (englishNames_.empty()) {
        Log::Error("visitors", "the English name list holds no name: visitors keep their own");
    }
    ReadTalkData();
}

void NPCTalkDataManager::ReadTalkData() {
    talkGroupList = ParseTalkTable(talkTextAsset);
    if (talkGroupList.empty()) {
        Log::Error("visitors", "the talk table holds no group: visitors say nothing");
    }
}

std::string NPCTalkDataManager::EnglishName(std::string_view showName) const {
    if (englishNames_.empty() || showName.empty()) {
        return std::string(showName);
    }
    // The place of the name's character in the name text, else a hash of the name (FNV-1a).
    std::size_t index = nameText.size();
    for (std::size_t i = 0; i < nameText.size(); ++i) {
        // The list holds whole UTF-8 characters, so a prefix match is a match of the name's first
        // character. The first occurrence wins, which gives equal names the same English name.
        if (showName.starts_with(nameText[i])) {
            index = i;
            break;
        }
    }
    if (index == nameText.size()) {
        std::uint32_t hash = 2166136261u;
        for (const char c : showName) {
            // Unsigned arithmetic wraps on overflow, as the hash requires, and the cast keeps high
            // bytes from being sign-extended. The result is the same in every run, which std::hash
            // does not promise.
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        index = hash;
    }
    // The list may be shorter than the name text: index 52 with 50 names gives entry 2.
    return englishNames_[index % englishNames_.size()];
}

LocalText NPCTalkDataManager::NameText(std::string_view showName) const {
    return LocalText::Each(showName, EnglishName(showName));
}

// A name is one character doubled, such as 乐乐, so EnglishName can find its place from the first
// character alone. Without characters the name is empty, and EnglishName leaves it so.
std::string NPCTalkDataManager::GetRandomName() const {
    if (nameText.empty()) {
        return {};
    }
    const int count = static_cast<int>(nameText.size());
    // An empty range (one character) gives its lower bound: the first character.
    const int index = Random::Range(0, count - 1);
    return nameText[static_cast<std::size_t>(index)] + nameText[static_cast<std::size_t>(index)];
}
