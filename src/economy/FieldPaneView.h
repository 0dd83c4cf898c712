#pragma once

#include "platform/engine/object/Component.h"

// A field's interface pane as the field sees it; the screens' field pane implements it.
class FieldPaneView : public Component {
public:
    // Redraws prices, buttons and the coin mark from the field's economy.
    virtual void Reflash() = 0;
    // Adjusts the pane for the field's index (rows of three, nearer rows first).
    virtual void SetID(int id) = 0;
};
