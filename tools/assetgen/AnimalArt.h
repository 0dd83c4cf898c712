#pragma once

#include "assetgen/Image.h"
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
    // One animal (index into kKinds) on a kSize x kSize picture, feet at the pivot.
    static Image Draw(int kind, bool happy);
};

}  // namespace assetgen
