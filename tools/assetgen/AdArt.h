#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// The house ads' art, the game promoting itself: the reward video's scene (540 x 960, portrait,
// a sunburst over the farm with room at the top for the title and at the bottom for the call to
// action; the video's animals, coins and balloon are laid over it by the game), the
// interstitial's card (460 x 700: a picture of the farm on top, a cream field below for the
// title, the slogan and the button), and the ad's own controls: the close button and the
// countdown's disc (96 x 96, dark and see-through, readable over any ad).
class AdArt {
public:
    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
