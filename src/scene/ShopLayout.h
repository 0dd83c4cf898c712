#pragma once

class GameCanvas;
class Scene;
class Transform;

// The shop's screen: a title, the close button and two rows of ten offers across the whole
// width (coins above, seeds below), each row sliding sideways under the finger. Built under the
// game canvas, closed.
class ShopLayout {
public:
    ShopLayout() = delete;

    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);

    // An offer card, in reference units.
    static constexpr float kOfferWidth = 320.0f;
    static constexpr float kOfferHeight = 600.0f;
    static constexpr float kOfferSpacing = 24.0f;
    static constexpr int kRowPadding = 40;
};
