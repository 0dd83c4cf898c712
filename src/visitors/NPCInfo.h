#pragma once

#include <string>
#include <string_view>

#include "visitors/NPCAnimalType.h"

// A visitor's identity: figure, skin, the optional hat, weapon and accessory, its name and its
// talk group. Written as one identity line when the visitor becomes a guest at a buff post, so
// the same visitor is rebuilt after a restart:
//
//     skinID;hatID;weaponID;accessoryID;showName;talkID;animalType     e.g. 2;-1;0;3;乐乐;5;1
//
// numbers in plain decimal (-1 for a missing part), the figure as its number.
struct NPCInfo {
    int skinID = 0;
    int hatID = -1;  // -1: none
    int weaponID = -1;
    int accessoryID = -1;
    std::string showName;
    int talkID = 0;
    NPCAnimalType animalType = NPCAnimalType::Dog;

    std::string InfoString() const;

    // Reads an identity line; fields after the seventh are ignored. Every number that is a
    // 32-bit whole number is taken as it stands (InfoString writes any of them), names as
    // written. A line that no identity could have written (fewer than seven fields, a number
    // that is not a 32-bit whole number) is refused: false, and the record is left as it was.
    bool StringToInfo(std::string_view line);

    bool operator==(const NPCInfo&) const = default;
};
