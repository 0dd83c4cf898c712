#pragma once

#include "assetgen/SpriteBook.h"

namespace assetgen {

// The three visitor figures (dog, frog, monkey) in three skins each, and the parts they can
// wear: three hats, three weapons and three accessories. Every figure shares one body, so a
// part fits all of them through the figure's anchors:
//   head  the top of the skull, where a hat's pivot goes
//   eyes  between the eyes (glasses)
//   neck  under the chin (scarf)
//   hand  the figure's right hand, on the viewer's left (weapons)
//   hip   the figure's left hip (bag)
// A part is drawn with its pivot on the anchor, scaled by the anchor's scale.
class VisitorArt {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 320;
    static constexpr const char* kFigures[3] = {"dog", "frog", "monkey"};
    static constexpr int kSkins = 3;

    static void AddTo(SpriteBook& book);
};

}  // namespace assetgen
