// The simulator's report: the timeline CSV, the summary's figures and the SVG chart, from a
// recorder filled by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "numbers/AmountText.h"
#include "sim/SimRecorder.h"
#include "sim/SimReport.h"

namespace {

using Kind = SimRecorder::EventKind;

SimRecorder::Event At(double time, Kind kind, std::string what = "", std::string amount = "") {
    SimRecorder::Event event;
    event.time = time;
    event.active = time;
    event.kind = kind;
    event.what = std::move(what);
    event.amount = std::move(amount);
    return event;
}

Simulation::Result Played() {
    Simulation::Result result;
    SimRecorder& rec = result.recorder;
    rec.AddSample({0.0, "", "0", "", "0", 0, 0, 1});
    rec.AddSample({600.0, "1234", "56789", "0", "12.5K", 3, 4, 1});
    rec.AddSample({1800.0, "5", "100000000000000000000", "7", "3M", 1, 8, 2});
    rec.AddEvent(At(30.0, Kind::Purchase, "field 0", "0"));
    rec.AddEvent(At(400.0, Kind::Field, "field 3", "20000"));
    rec.AddEvent(At(500.0, Kind::Goal, "Shop <&>"));
    rec.AddEvent(At(1500.0, Kind::Sale, "sale", "7"));
    rec.AddEvent(At(1600.0, Kind::Purchase, "field 0", "0"));
    rec.AddEvent(At(1650.0, Kind::Visitor, "visitor invited"));
    rec.AddEvent(At(1700.0, Kind::Party, "party"));
    result.timeline = 1800.0;
    result.active = 1800.0;
    result.goals = {{"GetFirstCoin", 6.0}, {"UpgradeFirst", -1.0}};
    return result;
}

TEST(SimReport, AmountsAndTimesAreWrittenAsTheDesignerReadsThem) {
    struct Case {
        std::string decimal;
        double log10;
    } logs[] = {{"", 0.0}, {"0", 0.0}, {"1", 0.0}, {"1000", 3.0}, {"25", 1.39794}};
    for (const Case& c : logs) {
        EXPECT_NEAR(SimReport::Log10(c.decimal), c.log10, 1e-5) << c.decimal;
    }
    EXPECT_NEAR(SimReport::Log10("3" + std::string(400, '0')), 400.47712, 1e-5);
    EXPECT_EQ(SimReport::Clock(0.0), "0:00:00");
    EXPECT_EQ(SimReport::Clock(3909.7), "1:05:09");
    EXPECT_EQ(SimReport::Clock(-5.0), "0:00:00");
}

TEST(SimReport, TheLongestWaitCountsFromTheStartBetweenPurchasesAndToTheEnd) {
    struct Case {
        std::vector<double> purchases;
        double end, seconds, from;
    } cases[] = {
        {{}, 100.0, 100.0, 0.0},
        {{30.0, 50.0}, 60.0, 30.0, 0.0},
        {{10.0, 200.0, 220.0}, 230.0, 190.0, 10.0},
        {{10.0, 20.0}, 500.0, 480.0, 20.0},
    };
    for (const Case& c : cases) {
        SimRecorder rec;
        for (double t : c.purchases) {
            rec.AddEvent(At(t, Kind::Purchase));
            rec.AddEvent(At(t + 1.0, Kind::Field));  // other events do not count
        }
        const SimRecorder::Wait wait = rec.LongestWaitBetweenPurchases(c.end);
        EXPECT_DOUBLE_EQ(wait.seconds, c.seconds) << c.end;
        EXPECT_DOUBLE_EQ(wait.from, c.from) << c.end;
    }
}

TEST(SimReport, TheCsvHasARowPerSampleWithWholeAmounts) {
    const std::string csv = SimReport::Csv(Played().recorder);
    EXPECT_EQ(csv,
              "seconds,coins,total_coins,seeds,speed,open_fields,tutorial_step,cycle\n"
              "0.00,0,0,0,0,0,0,1\n"
              "600.00,1234,56789,0,12500,3,4,1\n"
              "1800.00,5,100000000000000000000,7,3000000,1,8,2\n");
}

TEST(SimReport, TheSummaryListsGoalsFieldsSalesAndTheLongestWait) {
    SimOptions options;
    const std::string summary = SimReport::Summary(Played(), options);
    for (const char* line :
         {"- 0:00:06  GetFirstCoin  (+0.1 min)", "- not met: UpgradeFirst",
          "- 0:06:40  cycle 1, field 3 (20.00K coins)",
          "- 0:25:00  sale 1: +7 seeds, after a cycle of 25.0 min of play", "- 2 purchases",
          "longest wait between purchases (with the game open): 26.2 min, from "
          "0:00:30",
          "The saved step never moved."}) {
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    }
}

TEST(SimReport, TheSummaryWritesAmountsInTheGamesNotation) {
    SimOptions options;
    for (const auto& [notation, field, end] :
         {std::tuple{AmountText::Notation::Scientific, "field 3 (2.000e4 coins)",
                     "total coins 1.000e20, seeds 7, speed 3.000e6/s"},
          std::tuple{AmountText::Notation::Engineering, "field 3 (20.00e3 coins)",
                     "total coins 100.0e18, seeds 7, speed 3.000e6/s"},
          std::tuple{AmountText::Notation::Letters, "field 3 (20.00K coins)",
                     "total coins 100.0bb, seeds 7, speed 3.000M/s"}}) {
        AmountText::SetNotation(notation);
        const std::string summary = SimReport::Summary(Played(), options);
        EXPECT_NE(summary.find(field), std::string::npos) << field << "\n" << summary;
        EXPECT_NE(summary.find(end), std::string::npos) << end << "\n" << summary;
    }
}

TEST(SimReport, TheChartDrawsEverySeriesAndMarksEventsInEscapedText) {
    SimOptions options;
    const std::string svg = SimReport::Chart(Played(), options);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        ++lines;
        const std::size_t end = svg.find("\"/>", at);
        const std::string points = svg.substr(at, end - at);
        EXPECT_EQ(std::count(points.begin(), points.end(), ','), 3) << points;  // three samples
    }
    EXPECT_EQ(lines, 3u);  // coins, total coins, seeds
    EXPECT_NE(svg.find("sale +7"), std::string::npos);
    EXPECT_NE(svg.find("<title>field 3</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>visitor invited</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>party</title>"), std::string::npos);
    EXPECT_NE(svg.find("Shop &lt;&amp;&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("Shop <&>"), std::string::npos);
    // The log scale reaches the largest amount, 1e20: its grid is labelled in mark notation (bb).
    EXPECT_NE(svg.find("bb</text>"), std::string::npos) << svg;
}

TEST(SimReport, WritesItsThreeFilesOrSaysWhyNot) {
    const std::filesystem::path dir =
        std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "sim-report" / "out";
    std::filesystem::remove_all(dir.parent_path());
    SimOptions options;
    std::string error;
    ASSERT_TRUE(SimReport::Write(dir, Played(), options, error)) << error;
    for (const char* name : {SimReport::kCsvName, SimReport::kSummaryName, SimReport::kChartName}) {
        EXPECT_GT(std::filesystem::file_size(dir / name), 100u) << name;
    }
    // A file where the folder should be.
    const std::filesystem::path blocked = dir.parent_path() / "file";
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(SimReport::Write(blocked / "out", Played(), options, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

}  // namespace
