#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// Short-lived effects: the white smoke puff (frames fx_smoke_0..3, set "fx_smoke"), the
// rainbow burst (fx_rainbow_0..2, set "fx_rainbow"), the talk bubble with "..." (fx_talk,
// pivot on the tail's tip), a sparkle and a soft glow.
class EffectArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
