/*
 * Copies the field's state into up to three sprite renderers in every LateUpdate, each of which
 * may be absent. A field counts as closed while its animal list is empty.
 */
#include "world/FieldVisual.h"

#include "economy/FieldData.h"
#include "economy/FieldUnit.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/world/SpriteRenderer.h"

void FieldVisual::Awake() {
    field_ = GetComponent<FieldUnit>();
}

void FieldVisual::LateUpdate() {
    if (field_ == nullptr) {
        return;
    }
    const glm::vec4& tint = field_->surfaceColor;
    if (plot != nullptr) {
        plot->color = Color{tint.r, tint.g, tint.b, tint.a};
    }
    if (sign != nullptr) {
        // An open field has its animals standing on it.
        const bool closed = field_->animalList.empty();
        if (sign->enabled() != closed) {
            sign->SetEnabled(closed);
        }
        // The picture is looked up only while none is set, so one given beforehand stays. ID 2
        // takes the third entry; an ID outside the list leaves the board unpainted.
        if (signAnimal != nullptr) {
            if (signAnimal->sprite.empty() && field_->fieldData != nullptr) {
                const auto id = static_cast<std::size_t>(field_->fieldData->ID);
                if (id < animalSprites.size()) {
                    signAnimal->sprite = animalSprites[id];
                }
            }
            const bool painted = closed && !signAnimal->sprite.empty();
            if (signAnimal->enabled() != painted) {
                signAnimal->SetEnabled(painted);
            }
            signAnimal->color = sign->color;
        }
    }
}
