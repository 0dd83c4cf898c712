#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Component.h"

class FieldUnit;
class SpriteRenderer;

// A field's tilled plot on the ground, tinted as the field says (white when open or
// affordable, its lock colour otherwise), with the lock sign standing on a closed field: the
// picture of the animal that will live there is painted on its board.
class FieldVisual : public Component {
public:
    SpriteRenderer* plot = nullptr;        // the ground quad
    SpriteRenderer* sign = nullptr;        // the lock sign, shown while the field is closed
    SpriteRenderer* signAnimal = nullptr;  // the animal on the sign's board
    // The animals' pictures by field, as the fields are numbered.
    std::vector<std::string> animalSprites;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    FieldUnit* field_ = nullptr;
};
