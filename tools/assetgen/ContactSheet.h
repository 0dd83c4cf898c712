#pragma once

#include "assetgen/Geometry.h"
#include "assetgen/Image.h"
#include "assetgen/SpriteBook.h"

namespace assetgen {

// One picture showing every sprite on a checker background, group by group, followed by a
// row of visitors dressed with their parts at the documented anchors, so the whole set can
// be judged at a glance.
class ContactSheet {
public:
    static Image Make(const SpriteBook& book);
    // Draws `part` onto `canvas` so that its pivot lands on the figure anchor, the figure
    // having been drawn with its top-left corner at `figureAt` and scale `scale`.
    static void Attach(Image& canvas, const Sprite& figure, const Sprite& part, Vec2 figureAt,
                       float scale);
};

}  // namespace assetgen
