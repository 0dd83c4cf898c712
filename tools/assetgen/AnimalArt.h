#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// The nine farm animals, one per field, each standing (`animal_<kind>`) and jumping for joy
// (`animal_<kind>_happy`): round chibi figures seen from the front, feet on the pivot.
class AnimalArt {
public:
    static constexpr int kSize = 256;
    // Field order: the first field's animal first.
    static constexpr const char* kKinds[9] = {"chick", "duck", "rabbit", "pig",  "sheep",
                                              "goat",  "cow",  "horse",  "panda"};

    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
