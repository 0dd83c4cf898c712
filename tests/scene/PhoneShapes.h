// The screen shapes the farm is checked at, from a tablet to today's tall phones and a landscape
// window, at half their size (the headless screens of the scene tests).
#pragma once

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRunner.h"

struct PhoneShape {
    const char* name;
    int width;
    int height;
};

inline constexpr std::array<PhoneShape, 6> kPhoneShapes{{
    {"3x4", 768, 1024},
    {"9x16", 540, 960},
    {"9x19_5", 540, 1170},
    {"9x20", 540, 1200},
    {"9x21", 540, 1260},
    {"landscape", 960, 540},
}};

inline HeadlessOptions ScreenOf(const PhoneShape& shape) {
    HeadlessOptions options;
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    return options;
}

inline std::string ShapeName(const ::testing::TestParamInfo<PhoneShape>& info) {
    return info.param.name;
}

inline void PrintTo(const PhoneShape& shape, std::ostream* out) {
    *out << shape.name;
}
