// A sweep's figures: what one play is boiled down to, their CSV and the spread over many plays,
// from recorders filled by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimSweep.h"

namespace {

using Kind = SimRecorder::EventKind;

SimRecorder::Event At(double time, double active, Kind kind, std::string what, std::string amount,
                      int cycle) {
    SimRecorder::Event event;
    event.time = time;
    event.active = active;
    event.kind = kind;
    event.what = std::move(what);
    event.amount = std::move(amount);
    event.cycle = cycle;
    return event;
}

// A casual player's two days: away most of the time, eleven sales, the third field of the first
// farm at 1.5 h (and again in the second farm, which does not count).
Simulation::Result TwoDays() {
    Simulation::Result result;
    SimRecorder& rec = result.recorder;
    rec.AddEvent(At(60.0, 60.0, Kind::Purchase, "field 0", "0", 1));
    rec.AddEvent(At(5400.0, 400.0, Kind::Field, "field 2", "25000", 1));
    double active = 0.0;
    for (int sale = 1; sale <= 11; ++sale) {
        active += sale * 60.0;  // cycle n lasts n minutes of play
        const double time = sale <= 5 ? sale * 3600.0 : 86400.0 + sale * 3600.0;
        rec.AddEvent(At(time, active, Kind::Sale, "sale", std::to_string(sale * 10), sale));
        rec.AddSaleSeeds(std::to_string(sale * 10));
        rec.AddEvent(At(time + 1.0, active, Kind::Field, "field 2", "25000", sale + 1));
    }
    result.timeline = 2 * 86400.0;
    result.active = active + 120.0;
    return result;
}

TEST(SimSweep, APlayIsBoiledDownToTheFiguresItsTargetsName) {
    SimOptions options;
    options.seed = 9;
    options.hours = 48.0;
    const SimSweep::Figures f = SimSweep::Of(TwoDays(), options);
    EXPECT_EQ(f.seed, 9u);
    EXPECT_DOUBLE_EQ(f.firstSalePlay, 60.0);
    EXPECT_DOUBLE_EQ(f.firstSaleClock, 3600.0);
    EXPECT_DOUBLE_EQ(f.thirdFieldClock, 5400.0) << "the first farm's";
    EXPECT_DOUBLE_EQ(f.cycles2to5, 180.0) << "the median of 2, 3, 4 and 5 minutes (nearest rank)";
    EXPECT_DOUBLE_EQ(f.cycles6to10, 480.0);
    EXPECT_EQ(f.sales, 11);
    EXPECT_DOUBLE_EQ(f.longestWait, 66.0 * 60.0 + 120.0 - 60.0) << "from the only purchase on";
    // Five sales on the first day (10 ... 50 seeds), six more on the second.
    EXPECT_EQ(f.seedsByDay, (std::vector<std::string>{"150", "660"}));

    const SimSweep::Figures none = SimSweep::Of(Simulation::Result{}, options);
    EXPECT_LT(none.firstSalePlay, 0.0);
    EXPECT_LT(none.thirdFieldClock, 0.0);
    EXPECT_LT(none.cycles2to5, 0.0);
    EXPECT_EQ(none.seedsByDay, (std::vector<std::string>{"0", "0"}));
}

TEST(SimSweep, PercentilesAreNearestRankAndNotReachedComesLast) {
    EXPECT_DOUBLE_EQ(SimSweep::Percentile({5, 1, 4, 2, 3}, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(SimSweep::Percentile({5, 1, 4, 2, 3}, 0.1), 1.0);
    EXPECT_DOUBLE_EQ(SimSweep::Percentile({5, 1, 4, 2, 3}, 0.9), 5.0);
    EXPECT_DOUBLE_EQ(SimSweep::Percentile({4, 1, 3, 2}, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(SimSweep::Percentile({-1, 7, -1}, 0.1), 7.0);
    EXPECT_LT(SimSweep::Percentile({-1, 7, -1}, 0.5), 0.0);
    EXPECT_LT(SimSweep::Percentile({}, 0.5), 0.0);
    EXPECT_EQ(SimSweep::Days(24.0), 1);
    EXPECT_EQ(SimSweep::Days(24.5), 2);
    EXPECT_EQ(SimSweep::Days(0.1), 1);
}

TEST(SimSweep, FiguresGoThroughTheirCsvAndBadRowsNameTheirLine) {
    SimOptions options;
    options.hours = 48.0;
    const SimSweep::Figures f = SimSweep::Of(TwoDays(), options);
    std::vector<SimSweep::Figures> read;
    std::string error;
    const std::string csv = SimSweep::CsvHeader(2) + SimSweep::CsvRow(f);
    ASSERT_TRUE(SimSweep::ReadCsv(csv + "\r\n" + csv, read, error)) << error;
    ASSERT_EQ(read.size(), 2u) << "two files' rows, each with its header";
    EXPECT_EQ(read[1].seed, f.seed);
    EXPECT_DOUBLE_EQ(read[1].cycles6to10, f.cycles6to10);
    EXPECT_EQ(read[1].sales, f.sales);
    EXPECT_EQ(read[1].seedsByDay, f.seedsByDay);

    const std::string header = SimSweep::CsvHeader(1);
    for (const char* row : {"1,2,3,4,5,6,7,8", "1,x,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,-8,9",
                            "-1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,1e3"}) {
        std::vector<SimSweep::Figures> rows;
        EXPECT_FALSE(SimSweep::ReadCsv(header + row + "\n", rows, error)) << row;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
    std::vector<SimSweep::Figures> rows;
    EXPECT_FALSE(SimSweep::ReadCsv("1,2,3,4,5,6,7,8,9\n", rows, error)) << "no header";
}

TEST(SimSweep, TheSpreadTellsEachFigureOverTheSeeds) {
    SimOptions options;
    options.strategy = SimOptions::Strategy::Casual;
    options.hours = 48.0;
    std::vector<SimSweep::Figures> plays;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SimSweep::Figures f = SimSweep::Of(TwoDays(), options);
        f.seed = seed;
        f.firstSalePlay = seed * 60.0;
        f.thirdFieldClock = seed <= 8 ? seed * 3600.0 : -1.0;
        f.seedsByDay = {std::to_string(seed), std::string(seed * 40, '9')};
        plays.push_back(f);
    }
    const std::string spread = SimSweep::Spread(plays, options);
    EXPECT_NE(spread.find("# Simulated play: casual, 48.0 h, 10 seeds (1 to 10)"),
              std::string::npos)
        << spread;
    EXPECT_NE(spread.find("| first sale, min of play | 5.0 | 1.0 | 9.0 | 10/10 |"),
              std::string::npos)
        << spread;
    EXPECT_NE(spread.find("| third field, h on the clock | 5.00 | 1.00 | not reached | 8/10 |"),
              std::string::npos)
        << spread;
    EXPECT_NE(spread.find("| sales | 11 | 11 | 11 | 10/10 |"), std::string::npos) << spread;
    EXPECT_NE(spread.find("| seeds earned by the end of day 1 | 5 | 1 | 9 | 10/10 |"),
              std::string::npos)
        << spread;
    // Amounts compared as numbers, not texts; long ones as a power of ten.
    EXPECT_NE(spread.find("| seeds earned by the end of day 2 | 10^199 |"), std::string::npos)
        << spread;
}

}  // namespace
