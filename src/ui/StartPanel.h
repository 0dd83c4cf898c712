#pragma once

#include "platform/engine/object/Component.h"

class UIView;

// The start screen: waits for the player on the first scene load of the program, and is
// skipped at once on every later load (a new farm cycle).
class StartPanel : public Component {
public:
    // True when the program starts; survives scene reloads.
    static inline bool isFirst = true;

    UIView* uiView = nullptr;

    void StartButton();

protected:
    void Awake() override;
    void Start() override;
};
