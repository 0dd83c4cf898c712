#pragma once

#include <functional>

class FieldPaneView;
class FieldUnit;

// What the economy asks of the screens, as hooks the screens install when they exist (the
// game panel, the HUD). Until then every hook is empty and the economy runs without them: a
// field has no pane, a bought buff refreshes no speed display.
class EconomyHooks {
public:
    EconomyHooks() = delete;

    // The game panel's CreateFieldPane: a new pane for the field, or nullptr.
    static inline std::function<FieldPaneView*(FieldUnit&)> createFieldPane;
    // The HUD's ReflashProduceSpeed: after a buff was bought.
    static inline std::function<void()> reflashProduceSpeed;
};
