#include "FarmTestSupport.h"
#include "economy/DateTimeTool.h"
#include "platform/engine/time/Clock.h"

namespace {

// A zone that changes its offset at one instant (a daylight-saving change).
class ZoneChangeClock final : public WallClock {
public:
    std::int64_t now = ManualClock::DefaultStartTicks;
    std::int64_t changeAt = ManualClock::DefaultStartTicks + 300 * Clock::TicksPerSecond;
    std::int64_t before = 0;
    std::int64_t after = 3600;
    std::int64_t UtcNowTicks() override { return now; }
    std::int64_t LocalOffsetSeconds(std::int64_t utc) override {
        return utc < changeAt ? before : after;
    }
};

}  // namespace

class ClockTest : public FarmTest {
protected:
    // Field 0 open and automatic, earning 10 coins a second.
    void BuildEarningFarm() {
        Build();
        Unit(0).SetOpen();
        Field(0).SetSeedCount(24);
        BuyAutoProduce(0);
    }
    // Closes the game (no frames) for `seconds`, then runs the first frame of the next run.
    std::string CoinsAfterAway(double seconds) {
        Field(0).SetCurrentCoin("0");
        run.JumpWallClock(seconds);
        run.RunFrame();
        return Field(0).currentCoin();
    }
};

TEST_F(ClockTest, FirstTickStoresAStampAndCreditsNothing) {
    BuildEarningFarm();  // the first frame has run
    EXPECT_TRUE(PlayerPrefs::HasKey("LastTimeDate"));
    // The stamp is milliseconds since the local epoch: with a fixed zone, the UTC milliseconds.
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeDate", ""),
              std::to_string(run.clock().UtcNowTicks() / Clock::TicksPerMillisecond));
    EXPECT_LT(Field(0).currentCoin().size(), 3u);
}

TEST_F(ClockTest, TenSecondsOrMoreAwayAreCreditedFewerAreDropped) {
    BuildEarningFarm();
    run.RunSeconds(1.0);  // let a tick pass so the next one is a second away
    struct Case {
        double away;
        bool credited;
    };
    for (const Case& c : {Case{8.0, false}, Case{600.0, true}, Case{30.0, true}}) {
        TimeManager::Instance()->timeCD = 1.0f;  // tick in the coming frame
        const std::string coins = CoinsAfterAway(c.away);
        if (c.credited) {
            // The seconds away at 10 a second, and the period that the filled clock completes.
            EXPECT_EQ(coins, std::to_string(static_cast<int>(c.away) * 10 + 120)) << c.away;
        } else {
            EXPECT_EQ(coins, "0") << c.away;
        }
    }
}

TEST_F(ClockTest, ExactlyNineSecondsIsDroppedAndTenIsCredited) {
    BuildEarningFarm();
    for (auto [seconds, credited] : {std::pair{9, false}, {10, true}}) {
        PlayerPrefs::SetString("LastTimeDate",
                               TimeManager::GetTimeStamp(DateTime::Now().AddSeconds(-seconds)));
        Field(0).SetCurrentCoin("0");
        TimeManager::Instance()->timeCD = 1.0f;
        run.RunFrame();
        EXPECT_EQ(Field(0).currentCoin() == "0", !credited)
            << seconds << ": " << Field(0).currentCoin();
        EXPECT_EQ(TimeManager::GetSecendPass(), 0);  // the stamp moved to now
    }
}

TEST_F(ClockTest, EachCreditIsAnnouncedWithItsSecondsAndWhatTheAutomaticFieldsGainedByIt) {
    BuildEarningFarm();
    Unit(1).SetOpen();  // a manual field beside the automatic one
    run.RunSeconds(1.0);
    int announced = 0;
    TimeManager& clock = *TimeManager::Instance();
    clock.onTimeCredit.AddListener([&] { ++announced; });
    struct Case {
        double away;
        int announcements;  // in all, so far
        int seconds;
    };
    for (const Case& c :
         {Case{5.0, 0, 0}, Case{600.0, 1, 600}, Case{-60.0, 1, 600}, Case{30.0, 2, 30}}) {
        Field(0).SetCurrentCoin("0");
        Field(1).SetCurrentCoin("0");
        clock.timeCD = 1.0f;
        run.JumpWallClock(c.away);
        run.RunFrame();
        EXPECT_EQ(announced, c.announcements) << c.away;
        EXPECT_EQ(clock.lastCredit.seconds, c.seconds) << c.away;
        if (c.announcements > 0 && c.seconds == static_cast<int>(c.away)) {
            // 10 a second on the automatic field 0, not the period that its filled clock
            // completes in the same frame; nothing of the manual field 1, which waits with
            // one period's coins whatever it is credited.
            EXPECT_EQ(clock.lastCredit.coins, std::to_string(c.seconds * 10)) << c.away;
            EXPECT_EQ(Field(0).currentCoin(), std::to_string(c.seconds * 10 + 120)) << c.away;
        }
    }
}

TEST_F(ClockTest, AClockSetBackCreditsNothingAndMovesTheStamp) {
    BuildEarningFarm();
    TimeManager::Instance()->timeCD = 1.0f;
    EXPECT_EQ(CoinsAfterAway(-3600.0), "0");
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeDate", ""),
              TimeManager::GetTimeStamp(DateTime::Now()));
}

TEST_F(ClockTest, ADamagedStampCreditsNothingAndIsReplaced) {
    BuildEarningFarm();
    for (const char* stamp : {"", "12ab", "99999999999999999999999", "-"}) {
        PlayerPrefs::SetString("LastTimeDate", stamp);
        EXPECT_EQ(TimeManager::GetSecendPass(), 0) << stamp;
        EXPECT_EQ(PlayerPrefs::GetString("LastTimeDate", ""),
                  TimeManager::GetTimeStamp(DateTime::Now()));
    }
}

TEST_F(ClockTest, TimeInTheBackgroundIsCreditedOnceWhenTheGameComesBack) {
    BuildEarningFarm();
    Engine& engine = run.engine();
    for (const double away : {8.0, 600.0, 30.0}) {
        run.RunSeconds(0.5);  // the last tick was up to a second before the pause
        engine.SetApplicationPaused(true);
        Field(0).SetCurrentCoin("0");
        run.JumpWallClock(away);  // no frames while away
        engine.SetApplicationPaused(false);
        run.RunFrame();
        // The same as a restart after that long: counted from the pause, not from the tick
        // before it, so at most the seconds away.
        const std::string expected =
            away >= 10.0 ? std::to_string(static_cast<int>(away) * 10 + 120) : "0";
        EXPECT_EQ(Field(0).currentCoin(), expected) << away;
        // The frames after it credit nothing more.
        Field(0).SetCurrentCoin("0");
        run.RunSeconds(2.5);
        EXPECT_LT(std::stoi(Field(0).currentCoin()), 100) << away << ": " << Field(0).currentCoin();
    }
}

TEST_F(ClockTest, DoubleSpeedTicksEveryHalfSecondWithoutCredit) {
    BuildEarningFarm();
    Time::SetTimeScale(2.0f);
    run.RunSeconds(0.5);
    const std::string stamp = PlayerPrefs::GetString("LastTimeDate", "");
    run.RunSeconds(0.55);
    EXPECT_NE(PlayerPrefs::GetString("LastTimeDate", ""), stamp);  // ticked within half a second
    Time::SetTimeScale(1.0f);
}

TEST_F(ClockTest, StampsRoundTripToTheMillisecond) {
    Build();
    const DateTime t = DateTime::Now().AddSeconds(12.3456789);
    std::optional<DateTime> back =
        TimeManager::ConvertStringToDateTime(TimeManager::GetTimeStamp(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utcTicks, t.utcTicks / Clock::TicksPerMillisecond * Clock::TicksPerMillisecond);
    EXPECT_EQ(TimeManager::TimeDistence(DateTime::Now().AddSeconds(90.7)), 90);
    EXPECT_EQ(TimeManager::TimeDistence(DateTime::Now().AddSeconds(-90.7)), -90);
    EXPECT_EQ(DateTimeTool::GetTimeSpan(t), TimeManager::GetTimeStamp(t));
    EXPECT_EQ(DateTimeTool::GetUnixTime(t), TimeManager::ConvertDateTimeToInt(t));
}

TEST(ClockZoneTest, ADaylightSavingChangeCreditsOnlyTheTimeThatPassed) {
    struct Case {
        std::int64_t before, after;
    };
    // Clocks go forward (the naive local difference would give 4200 s), and back (-3000 s).
    for (const Case& c : {Case{0, 3600}, Case{3600, 0}, Case{8 * 3600, 9 * 3600}}) {
        HeadlessRunner run;
        ZoneChangeClock zone;
        zone.before = c.before;
        zone.after = c.after;
        Clock::Use(&zone);
        PlayerPrefs::SetString("LastTimeDate", TimeManager::GetTimeStamp(DateTime::Now()));
        zone.now += 600 * Clock::TicksPerSecond;  // ten minutes away, across the change
        EXPECT_EQ(TimeManager::GetSecendPass(), 600) << c.before << " -> " << c.after;
        Clock::Use(&run.clock());
    }
}

TEST(ClockZoneTest, TheStampKeepsItsLocalForm) {
    HeadlessRunner run;  // zone 8 hours ahead of UTC
    ZoneChangeClock zone;
    zone.before = zone.after = 8 * 3600;
    Clock::Use(&zone);
    // Local now minus the local epoch (1970-01-01 08:00 local), in milliseconds.
    const std::int64_t expected =
        (zone.now + 8 * 3600 * Clock::TicksPerSecond - 8 * 3600 * Clock::TicksPerSecond) /
        Clock::TicksPerMillisecond;
    EXPECT_EQ(TimeManager::GetTimeStamp(DateTime::Now()), std::to_string(expected));
    Clock::Use(&run.clock());
}
