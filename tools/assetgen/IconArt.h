#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// HUD and panel icons (128 x 128 unless noted): coin, seed, lock, tick, red dot, close,
// upgrade arrow, camera, shop, video, speed bolt, tip bulb, seed sack, the tutorial's
// pointing hand, and the six buff icons in BuffType order (set "buff_icons").
class IconArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
