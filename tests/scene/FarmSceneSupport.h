#pragma once

// Set-up shared by the scene tests that play the real farm with its built art: a phone-sized
// headless screen, the farm's content with the built pictures and sounds, and screenshots of
// what a test shows (saved when VELMORA_SCREENSHOT_DIR names a folder, see scripts/screenshots).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/FarmConfig.h"

// A phone held upright, at half the farm's design size.
inline HeadlessOptions PhoneScreen() {
    HeadlessOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    return options;
}

// Forgets what earlier tests loaded, points the resources at the built art and loads the
// farm's shipped content.
inline FarmConfig LoadFarmWithBuiltArt() {
    Resources::Clear();
    Resources::SetRoot(std::filesystem::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
    return FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
}

// Draws the scene with `renderer` (made phone-sized, or the size given, on first use) and saves
// the picture as `name`.png in the folder that VELMORA_SCREENSHOT_DIR names; does nothing when it
// names none.
inline void ShootScene(std::unique_ptr<OffscreenRenderer>& renderer, const std::string& name,
                       int width = 540, int height = 960) {
    const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    if (!renderer) {
        renderer =
            std::make_unique<OffscreenRenderer>(OffscreenRenderer::Options{width, height, {}, {}});
    }
    renderer->DrawScene();
    std::string error;
    EXPECT_TRUE(renderer->Save((std::filesystem::path(dir) / (name + ".png")).string(), error))
        << error;
}
