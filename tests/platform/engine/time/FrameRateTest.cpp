/*
 * Checks two static helpers without an engine: the frame rate cap and the running measure of frame
 * rate and CPU cost. Clock readings are passed in by hand, so the results do not depend on the
 * machine, and the static state is put back after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/time/FrameRate.h"
#include "platform/engine/time/FrameStats.h"

namespace {

class FrameRateTest : public ::testing::Test {
protected:
    ~FrameRateTest() override { FrameRate::SetCap(0); }
};

TEST_F(FrameRateTest, TheCapIsClampedAndNoCapMeansTheDefaultRate) {
    struct Case {
        int asked;
        int cap;
        double minFrame;
    };
    for (const Case& c : {Case{0, 0, 1.0 / FrameRate::kDefault},
                          Case{-5, 0, 1.0 / FrameRate::kDefault}, Case{30, 30, 1.0 / 30.0},
                          Case{1, 1, 1.0}, Case{5000, FrameRate::kMax, 1.0 / FrameRate::kMax}}) {
        FrameRate::SetCap(c.asked);
        EXPECT_EQ(FrameRate::cap(), c.cap) << c.asked;
        EXPECT_DOUBLE_EQ(FrameRate::MinFrameSeconds(), c.minFrame) << c.asked;
    }
}

TEST(FrameStatsTest, RateAndCpuPerFrameCoverEachHalfSecond) {
    FrameStats::Reset();
    std::string before = "FPS: 0";
    FrameStats::AppendCpuPerFrame(before);
    EXPECT_EQ(before, "FPS: 0") << "no figure before the first measurement";
    // 32 frames a second, each costing 4 ms of CPU.
    double real = 100.0;
    double cpu = 7.0;
    for (int i = 0; i < 16; ++i) {
        // The interval starts at the first reading. The last call in this loop is at 15/32 =
        // 0.46875 s, so the rate is still 0. The call after the loop is at exactly 0.5 s: 16
        // frames / 0.5 s = 32, and 0.064 s of CPU is 4 ms a frame or 12.8 percent.
        FrameStats::FrameBegunAt(real, cpu);
        EXPECT_EQ(FrameStats::framesPerSecond(), 0.0f) << "nothing measured before half a second";
        real += 1.0 / 32.0;
        cpu += 0.004;
    }
    FrameStats::FrameBegunAt(real, cpu);
    EXPECT_NEAR(FrameStats::framesPerSecond(), 32.0f, 0.01f);
    EXPECT_NEAR(FrameStats::cpuMillisecondsPerFrame(), 4.0f, 0.001f);
    EXPECT_NEAR(FrameStats::cpuPercent(), 12.8f, 0.01f);
    // Seventeen readings bound sixteen whole frames.
    EXPECT_EQ(FrameStats::frames(), 17u);
    EXPECT_NEAR(FrameStats::cpuSeconds(), 0.064, 1e-9);

    std::string line = "FPS: 32";
    FrameStats::AppendCpuPerFrame(line);
    EXPECT_EQ(line, "FPS: 32  CPU 4.00 ms");

    // A clock that goes back starts a new interval instead of giving a negative rate.
    FrameStats::FrameBegunAt(real - 10.0, cpu);
    // One frame in the new interval of 1 s gives a rate of 1, and its 0.01 s of CPU gives 10 ms.
    FrameStats::FrameBegunAt(real - 9.0, cpu + 0.01);
    EXPECT_NEAR(FrameStats::framesPerSecond(), 1.0f, 0.001f);
    EXPECT_NEAR(FrameStats::cpuMillisecondsPerFrame(), 10.0f, 0.001f);
    FrameStats::Reset();
}

}  // namespace
