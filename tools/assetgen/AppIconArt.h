#pragma once

#include "assetgen/Image.h"
#include "assetgen/SpriteBook.h"

namespace assetgen {

// The icon a phone shows for the game installed from its web page: the farm's chick on a
// sunny meadow with a coin, drawn full-bleed with everything that matters inside the middle
// circle that a launcher's mask always keeps (so one picture serves as a plain and a maskable
// icon), from the sprites already drawn.
class AppIconArt {
public:
    // A size x size picture; `book` holds the drawn sprites.
    static Image Make(const SpriteBook& book, int size);
};

}  // namespace assetgen
