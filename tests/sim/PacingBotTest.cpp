// Plays the shipped farm with the simulator's greedy player, through the real screens, and checks
// the pacing the content is tuned for: the tutorial's goals one after another at a steady pace,
// the first sale between 20 and 40 minutes, a second farm cycle noticeably faster than the first,
// and never more than five minutes without a purchase.
//
// The content is tuned for the whole game, tutorial included: its first visitor, invited by video
// at its visitor step, doubles all income for the first hour, and its gift balloon brings parties.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scene/FarmConfig.h"
#include "sim/SimReport.h"
#include "sim/Simulation.h"

namespace {

TEST(PacingBotTest, TheShippedFarmKeepsAGreedyPlayerBusyAndSellsWithinHalfAnHour) {
    const FarmConfig config =
        FarmConfig::Load(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    SimOptions options;
    options.hours = 40.0 / 60.0;
    options.strategy = SimOptions::Strategy::Greedy;
    const Simulation::Result result = Simulation::Run(config, options);
    const std::string summary = SimReport::Summary(result, options);
    std::printf("%s", summary.c_str());
    // The tutorial leads this player: its saved step moves with the goals.
    ASSERT_EQ(result.recorder.EventsOf(SimRecorder::EventKind::TutorialStep).size(),
              result.goals.size())
        << summary;

    // The tutorial's goals in its order, each by the latest a pleasant pace reaches it.
    const double limits[] = {1, 1.5, 4, 5, 8, 15, 35, 40};  // minutes
    ASSERT_EQ(result.goals.size(), std::size(limits));
    double previous = 0.0;
    for (std::size_t i = 0; i < result.goals.size(); ++i) {
        const Simulation::Result::Goal& goal = result.goals[i];
        ASSERT_GE(goal.time, 0.0) << goal.name << " not met\n" << summary;
        EXPECT_GT(goal.time, previous) << goal.name << " came with the one before";
        EXPECT_LE(goal.time, limits[i] * 60.0) << goal.name << "\n" << summary;
        EXPECT_LE(goal.time - previous, 20 * 60.0) << "a long wait before " << goal.name;
        previous = goal.time;
    }
    // The later goals are steps of their own, not a rush through the shop.
    EXPECT_GE(result.goals[5].time - result.goals[4].time, 2 * 60.0) << summary;
    EXPECT_GE(result.goals[6].time - result.goals[5].time, 5 * 60.0) << summary;

    const auto sales = result.recorder.EventsOf(SimRecorder::EventKind::Sale);
    ASSERT_GE(sales.size(), 2u) << summary;
    EXPECT_GE(sales[0].active, 20 * 60.0) << summary;
    EXPECT_LE(sales[0].active, 40 * 60.0) << summary;
    const double firstCycle = sales[0].active;
    const double secondCycle = sales[1].active - sales[0].active;
    EXPECT_LT(secondCycle, 0.75 * firstCycle) << summary;

    EXPECT_LE(result.recorder.LongestWaitBetweenPurchases(result.active).seconds, 5 * 60.0)
        << summary;
    // Every swipe collected. A purchase tapped in the very frame a dialogue comes up lands on its
    // cover, or a field's pane under the gliding camera moves from under the finger (the bot
    // looks again); a handful at most.
    EXPECT_EQ(result.missedSwipes, 0) << summary;
    EXPECT_LE(result.missedPurchases, 12) << summary;
}

}  // namespace
