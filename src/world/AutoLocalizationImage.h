#pragma once

#include <string>

#include "platform/engine/object/Component.h"

// A picture with words in it, in the player's language: at its first frame the picture on its
// object shows `enSprite` when the language is English, else `cnSprite`.
class AutoLocalizationImage : public Component {
public:
    std::string cnSprite;
    std::string enSprite;

protected:
    void Start() override;
};
