#include "visitors/NPCInfo.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/TextTable.h"

namespace {

// A 32-bit whole number in plain decimal, with an optional minus sign; blanks around it are
// allowed, as a hand-edited save may have them.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars stops at the first character that does not fit, so "12a" is caught by end !=
    // last, while 2147483648 is caught by the error code. A leading plus sign is refused too.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string NPCInfo::InfoString() const {
    std::string line;
    line.reserve(showName.size() + 32);
    for (int number : {skinID, hatID, weaponID, accessoryID}) {
        line += std::to_string(number);
        line += ';';
    }
    // The name is written without escaping, so a ";" in it would shift the fields behind it;
    // NameCharacters keeps that character out of drawn names.
    line += showName;
    line += ';';
    line += std::to_string(talkID);
    line += ';';
    line += std::to_string(static_cast<int>(animalType));
    return line;
}

bool NPCInfo::StringToInfo(std::string_view line) {
    std::vector<std::string_view> fields;
    TextTable::SplitFields(line, fields);
    if (fields.size() < 7) {
        return false;
    }
    std::array<int, 6> numbers{};
    constexpr std::array<std::size_t, 6> kNumberFields{0, 1, 2, 3, 5, 6};
    for (std::size_t i = 0; i < kNumberFields.size(); ++i) {
        const std::optional<int> number = ParseInt(fields[kNumberFields[i]]);
        if (!number) {
            return false;
        }
        numbers[i] = *number;
    }
    // Every 32-bit value is read as it stands, so whatever InfoString wrote reads back; the
    // looks show what exists (a skin, a part or a figure beyond the lists is not drawn).
    skinID = numbers[0];
    hatID = numbers[1];
    weaponID = numbers[2];
    accessoryID = numbers[3];
    showName = std::string(fields[4]);
    talkID = numbers[4];
    animalType = static_cast<NPCAnimalType>(numbers[5]);
    return true;
}
