#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// The farm itself: the grass tile (seamless), the tilled field plot (a ground quad seen from
// above; a locked field is the same plot tinted), a sign for field prices, fence, trees,
// bushes and other decor, the gift balloon and its box, the shop stall, the buff post with
// its glowing ring, and the sky.
class WorldArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
