#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// Full-screen art: the start screen's background (540 x 960, portrait; the game scales it
// to the window) with sky, sun, hills, a barn, a path and two animals, leaving room at the
// top for the title and at the bottom for the start button; and the title banner, a wooden
// board with leaves whose blank middle takes the game's title text.
class ScreenArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
