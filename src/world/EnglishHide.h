#pragma once

#include "platform/engine/object/Component.h"

// Something only Chinese players see: at its first frame its object is switched off unless
// the language is Chinese.
class EnglishHide : public Component {
protected:
    void Start() override;
};
