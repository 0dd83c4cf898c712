// Fuzz target for the visitors' texts: the identity line a guest is saved as, the talk table
// and the name text. Whatever the bytes: an identity line is either refused (the record left
// as it was) or read into a visitor the game could have made, whose own line reads back as
// the same visitor; the talk table's groups come from lines with two fields or more, hold no
// field separator or line end, and read the same with LF, CR or CR LF line ends; the name
// syllables are whole UTF-8 characters, none of them a blank, a line end or ";".
// A crash, a sanitizer report or a broken invariant is a finding.
//
// Built by scripts/fuzz with libFuzzer; the visitors tests run the same entry on the seed
// corpus and on seeded mutations of it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "visitors/NPCInfo.h"
#include "visitors/NPCTalkDataManager.h"

namespace VisitorTextsFuzz {

inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

inline void CheckIdentity(std::string_view line) {
    const NPCInfo untouched;
    NPCInfo info;
    if (!info.StringToInfo(line)) {
        Require(info == untouched, "a refused line leaves the record as it was");
        return;
    }
    Require(info.showName.find(';') == std::string::npos, "a name holds no field separator");
    NPCInfo again;
    Require(again.StringToInfo(info.InfoString()) && again == info,
            "a visitor's own line reads back as the same visitor");
}

inline void CheckTalkTable(std::string_view text) {
    const std::vector<NPCTalkDataManager::TalkGroup> groups =
        NPCTalkDataManager::ParseTalkTable(text);
    for (const NPCTalkDataManager::TalkGroup& group : groups) {
        for (const std::string* line : {&group.walkTalk, &group.buffTalk}) {
            Require(line->find_first_of(";\r\n") == std::string::npos,
                    "a talk line holds no separator or line end");
        }
    }
    for (const std::string& other :
         {Replace(Replace(text, "\r\n", "\n"), "\r", "\n"), Replace(text, "\n", "\r\n")}) {
        Require(NPCTalkDataManager::ParseTalkTable(other) == groups,
                "LF, CR and CR LF line ends give the same groups");
    }
}

inline void CheckNames(std::string_view text) {
    for (const std::string& character : NPCTalkDataManager::NameCharacters(text)) {
        Require(!character.empty() && character.size() <= 4, "a syllable is one character");
        const auto lead = static_cast<unsigned char>(character[0]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        Require(lead < 0x80 || lead >= 0xC2, "a syllable starts a UTF-8 sequence");
        Require(character.size() == length, "a syllable is a whole UTF-8 sequence");
        Require(character.find_first_of(" \t\r\n;") == std::string::npos,
                "a syllable is no blank, line end or separator");
    }
}

}  // namespace VisitorTextsFuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VisitorTextsFuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckIdentity(text);
    CheckTalkTable(text);
    CheckNames(text);
    return 0;
}
