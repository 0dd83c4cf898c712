#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/object/Component.h"

// Places the active child rectangles of its object side by side from the left in sibling order:
// the first starts at the left padding, each next one `spacing` after the previous one's right
// edge. Children keep their own sizes; vertically they are aligned in the padded area by
// childAlignment. Each child's anchors are set to the parent's top left ((0, 1)) and its
// anchored position written, as the layout runs in the canvas's layout pass (or SetLayout()).
class HorizontalLayoutGroup final : public Component {
public:
    enum class VerticalAlignment { Upper, Middle, Lower };

    float spacing = 0.0f;
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;
    VerticalAlignment childAlignment = VerticalAlignment::Upper;

    void SetLayout();
    // The width the children need: paddings, widths and spacings.
    float PreferredWidth() const;
};
