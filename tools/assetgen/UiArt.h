#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// The interface kit. Stretchable pieces carry a nine-slice border (left, top, right,
// bottom in pixels): the corners are drawn as they are, the edges stretch along their
// length and the middle in both directions. A border of 0 at top and bottom means the piece
// stretches only sideways (three-slice). Pieces: the panel frame, a title ribbon, an item
// card, buttons in green, orange, blue and grey (disabled), a round icon button, the
// progress bar background and fill, the HUD counter pill, the tip strip, the finger-trail
// dot and the waiting spinner.
class UiArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
