#pragma once

#include <string>

#include "platform/engine/object/Component.h"

// What the game knows of an animal beyond its looks: the display name shown in the shops and
// the tutorial (小鸡, 小兔 ...).
class AnimalInfo : public Component {
public:
    std::string animalName;
};
