#pragma once

#include "scene/LayoutKit.h"

class GameCanvas;

// The sale's screen: a card saying what selling all animals brings (seeds and output bonus),
// the sell button and the close button. Built under the game canvas, closed.
class AnimalSellLayout : LayoutKit {
public:
    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);

private:
    // One line of what the sale brings: icon, what it is (localised), the amount in gold.
    static Text& Gain(Scene& scene, Transform& card, const char* name, float y, const char* icon,
                      const char* what);
};
