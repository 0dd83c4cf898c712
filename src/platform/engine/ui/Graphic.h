#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/object/Component.h"

class Canvas;
class RectTransform;

// Base of what a canvas draws (Image, Text): a colour with alpha and whether the pointer can hit
// it. The drawn colour is color() x tint() x the canvas groups' alpha; a Button writes the tint
// (its pressed, highlighted and disabled look), code writes the colour. Needs a RectTransform on
// its object (added in Awake when missing).
class Graphic : public Component {
public:
    bool raycastTarget = true;

    const Color& color() const { return color_; }
    void SetColor(const Color& value) {
        if (value != color_) {
            color_ = value;
            ColorChanged();
        }
    }
    // Multiplies the colour when drawn; white unless a Button tints it.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& value) { tint_ = value; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

protected:
    void Awake() override;
    virtual void ColorChanged() {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    RectTransform* rect_ = nullptr;
};
