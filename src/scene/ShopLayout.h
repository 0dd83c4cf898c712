#pragma once

#include <string>

#include "economy/BuffUnit.h"
#include "platform/engine/object/Template.h"
#include "scene/LayoutKit.h"

class GameCanvas;
class ShopLinePane;

// The shop's screen: a title, the close button and two rows of ten offers across the whole
// width (coins above, seeds below), each row sliding sideways under the finger. Built under the
// game canvas, closed.
class ShopLayout : LayoutKit {
public:
    static void Build(Scene& scene, GameCanvas& canvas, Transform& parent);

    // An offer card, in reference units.
    static constexpr float kOfferWidth = 320.0f;
    static constexpr float kOfferHeight = 600.0f;
    static constexpr float kOfferSpacing = 24.0f;
    static constexpr int kRowPadding = 40;
    static constexpr float kRowHeight = 640.0f;

private:
    static constexpr glm::vec4 kBadgeBorder{44, 0, 44, 0};  // the value badge's small ribbon

    // One offer card, the buy button showing the row's currency.
    static Template OfferTemplate(std::string moneyIcon);
    // A row: its header, then a band across the whole width with the sliding strip of offers.
    static ShopLinePane& Row(Scene& scene, Transform& parent, const char* name, MoneyType money,
                             float headerY, const char* icon, const char* title);
    // A band as wide as its parent, `height` high, its centre `y` below the parent's top.
    static RectTransform& Band(Scene& scene, const std::string& name, Transform& parent, float y,
                               float height);
};
