#pragma once

class GameCanvas;
class Scene;
class Transform;

// The sale's screen: a card saying what selling all animals brings (seeds and output bonus),
// the sell button and the close button. Built under the game canvas, closed.
class AnimalSellLayout {
public:
    AnimalSellLayout() = delete;

    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);
};
