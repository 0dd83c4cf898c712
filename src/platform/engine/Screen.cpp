/*
 * Keeps the old size unless both new dimensions are above zero.
 */
#include "platform/engine/Screen.h"

void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}
