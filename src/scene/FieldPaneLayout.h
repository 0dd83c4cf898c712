#pragma once

#include <string>
#include <vector>

#include "scene/LayoutKit.h"

class GameObject;

// The field panes over the farm: the touch layer that takes the swipes (with its trail), and
// the holder of the panes with the inactive pane template that each field's pane is cloned
// from. A pane shows the locked plot's unlock button, the open plot's coin mark, waiting coins
// and production bar, or in the upgrade mode the animal, its count and the buy button.
class FieldPaneLayout : LayoutKit {
public:
    // Builds both under `gamePanel`; returns the template. `animalSprites`: one per field.
    static GameObject& Build(Scene& scene, Transform& gamePanel,
                             std::vector<std::string> animalSprites);

private:
    // One field's pane: the template's recipe.
    static GameObject& BuildPane(Scene& scene, Transform* parent,
                                 const std::vector<std::string>& animalSprites);
};
