#pragma once

// Every screen state a player meets, by name, for the checks that run over all of them (the
// layout at every phone shape, the texts in each language) and for the contact sheet of
// scripts/screenshots:
//
//     HeadlessRunner run(options);                       // nothing loaded yet
//     ASSERT_TRUE(ScreenStates::PlayInto(run, config, "shop"));
//
// The farm is built from `config` on the runner's store, after the state has saved what it
// needs there (so a caller may first save a language or any other setting of its own), and
// played the way a player gets there: taps on elements by name, swipes, the clock, the ad's own
// buttons. Each state ends with its screens settled (animations over), except where the state
// is a moment of one (an ad's phases, the new farm's cover fading).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

class HeadlessRunner;
struct FarmConfig;

class ScreenStates {
public:
    struct State {
        const char* name;
        // The panel or popup on top, the one thing that takes taps (its object's name); empty
        // when the farm's own screens do (the HUD, the panes, the world).
        const char* top;
        // An ad covers everything: it takes every touch on its own canvas.
        bool ad = false;
    };

    // In the order a player meets them, more or less: the start, the farm, the panels, the
    // tutorial's dialogue and goals, visitors, the balloon, the ads, the return, a new farm.
    static const std::vector<State>& All();
    static const State* Named(std::string_view name);

    // Builds the farm in `run` and plays it into the state `name`; why not, when it cannot.
    static ::testing::AssertionResult PlayInto(HeadlessRunner& run, const FarmConfig& config,
                                               std::string_view name);
};
