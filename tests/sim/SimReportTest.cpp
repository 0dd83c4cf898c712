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

// Both clocks get the same time, as if the game had been open throughout. Lengths of play can
// therefore be worked out from the event times: a first sale at 1500 s is a cycle of 25.0 minutes.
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
    using Amount = SimRecorder::Amount;
    rec.AddSample({0.0, "", "0", "", "0", 0, 0, 1});
    rec.AddSample({600.0, "1234", "56789", "0", Amount::FromMark("12.5K"), 3, 4, 1});
    rec.AddSample({1800.0, "5", "100000000000000000000", "7", Amount::FromMark("3M"), 1, 8, 2});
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
    // Empty, "0" and "1" all give 0, so an amount of nothing still has a place on a log scale
    // instead of minus infinity.
    for (const Case& c : logs) {
        EXPECT_NEAR(SimReport::Log10(c.decimal), c.log10, 1e-5) << c.decimal;
    }
    // A 3 with 400 zeros is beyond the largest double, about 1.8e308, so the logarithm has to come
    // from the digits and their number: log10(3) = 0.47712, plus 400.
    EXPECT_NEAR(SimReport::Log10("3" + std::string(400, '0')), 400.47712, 1e-5);
    EXPECT_EQ(SimReport::Clock(0.0), "0:00:00");
    // 3909 s is 1 h, 5 min and 9 s; the fraction is dropped, not rounded up to 10.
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
    // The start and the end bound the first and last wait. Purchases at 30 and 50 with the end at
    // 60 leave waits of 30, 20 and 10 s, so the longest is 30 from 0; with none, the whole time is
    // one wait.
    for (const Case& c : cases) {
        SimRecorder rec;
        for (double t : c.purchases) {
            rec.AddEvent(At(t, Kind::Purchase));
            // Were these counted, the third case would give 189 s from 11 instead of 190 s from
            // 10.
            rec.AddEvent(At(t + 1.0, Kind::Field));  // other events do not count
        }
        const SimRecorder::Wait wait = rec.LongestWaitBetweenPurchases(c.end);
        EXPECT_DOUBLE_EQ(wait.seconds, c.seconds) << c.end;
        EXPECT_DOUBLE_EQ(wait.from, c.from) << c.end;
    }
}

// A long game's amounts have tens of thousands of digits: the recorder keeps how many and the
// first fifteen, which is all the chart and the report use, in a few bytes.
TEST(SimReport, AnAmountKeepsItsDigitCountAndLeadingDigitsInAFixedSize) {
    using Amount = SimRecorder::Amount;
    struct Case {
        Amount amount;
        std::size_t digits;
        double log10;
        const char* mark;
        const char* text;
    } cases[] = {
        {Amount(""), 0, 0.0, "0", "0"},
        {Amount("0"), 0, 0.0, "0", "0"},
        {Amount("007"), 1, 0.845098, "7", "7"},
        {Amount("1234"), 4, 3.091315, "1.234K", "1234"},
        {Amount("123456789012345"), 15, 14.091515, "123.4T", "123456789012345"},
        {Amount("9876543210987654321"), 19, 18.994605, "9.876bb", "9.87654321098765e18"},
        {Amount("31" + std::string(59'998, '4')), 60'000, 59'999.4975, "",
         "3.14444444444444e59999"},
        {Amount::FromMark("12.5K"), 5, 4.096910, "12.50K", "12500"},
        {Amount::FromMark("1.5"), 1, 0.0, "1", "1"},
        {Amount::FromMark("0"), 0, 0.0, "0", "0"},
        {Amount::FromMark("2.000aaa"), 94, 93.30103, "2.000aaa", "2.00000000000000e93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.amount.digits(), c.digits);
        EXPECT_NEAR(c.amount.Log10(), c.log10, 1e-3);
        if (*c.mark != '\0') {
            EXPECT_EQ(c.amount.Shown(), c.mark);
        }
        EXPECT_EQ(c.amount.Text(), c.text);
    }
    // However many digits, no amount holds more than its fixed part.
    static_assert(sizeof(Amount) <= 32);
}

TEST(SimReport, TheCsvHasARowPerSampleWithWholeAmountsWhileTheyAreShort) {
    const std::string csv = SimReport::Csv(Played().recorder);
    EXPECT_EQ(csv,
              "seconds,coins,total_coins,seeds,speed,open_fields,tutorial_step,cycle\n"
              "0.00,0,0,0,0,0,0,1\n"
              "600.00,1234,56789,0,12500,3,4,1\n"
              "1800.00,5,1.00000000000000e20,7,3000000,1,8,2\n");
}

TEST(SimReport, TheSummaryListsGoalsFieldsSalesAndTheLongestWait) {
    SimOptions options;
    const std::string summary = SimReport::Summary(Played(), options);
    // The purchases at 30 s and 1600 s are 1570 s apart, which gives the 26.2 minutes from
    // 0:00:30. Played() records no TutorialStep event, although its samples go from step 0 to 8,
    // and the summary is expected to say that the step never moved.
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
        // The tag up to the end of its points. Each point is written as "x,y", so the commas count
        // the points.
        const std::string points = svg.substr(at, end - at);
        EXPECT_EQ(std::count(points.begin(), points.end(), ','), 3) << points;  // three samples
    }
    EXPECT_EQ(lines, 3u);  // coins, total coins, seeds
    EXPECT_NE(svg.find("sale +7"), std::string::npos);
    EXPECT_NE(svg.find("<title>field 3</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>visitor invited</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>party</title>"), std::string::npos);
    EXPECT_NE(svg.find("Shop &lt;&amp;&gt;"), std::string::npos);
    // The raw name must be absent as well, since a bare "<" or "&" in text would make the SVG
    // invalid XML.
    EXPECT_EQ(svg.find("Shop <&>"), std::string::npos);
    // The log scale reaches the largest amount, 1e20: its grid is labelled in mark notation (bb).
    EXPECT_NE(svg.find("bb</text>"), std::string::npos) << svg;
}

// A week of samples (one every ten seconds) draws a line of at most a few points per pixel
// column, and the drop of every sale still shows.
TEST(SimReport, TheChartOfALongPlayStaysSmallAndKeepsTheSalesDrops) {
    Simulation::Result result;
    const int samples = 7 * 24 * 360;
    for (int i = 0; i < samples; ++i) {
        const bool sale = i % 5000 == 2500;  // the coins are gone right after a sale
        result.recorder.AddSample(
            {10.0 * i, sale ? "0" : "1" + std::string(20 + i / 100, '0'), "1", "1", "0", 9, 9, 1});
    }
    result.timeline = 10.0 * samples;
    result.active = result.timeline;
    const std::string svg = SimReport::Chart(result, SimOptions{});
    const std::size_t at = svg.find("<polyline");
    ASSERT_NE(at, std::string::npos);
    const std::string coins = svg.substr(at, svg.find("\"/>", at) - at);
    const auto points = std::count(coins.begin(), coins.end(), ',');
    EXPECT_LT(points, 4000);
    EXPECT_GT(points, 800);  // a point or more per pixel column
    // The coins' line reaches the chart's floor (log 0) at each of the sales.
    const std::string floorY = ",490.0 ";
    std::size_t drops = 0;
    for (std::size_t p = coins.find(floorY); p != std::string::npos;
         p = coins.find(floorY, p + 1)) {
        ++drops;
    }
    EXPECT_GE(drops, static_cast<std::size_t>(samples / 5000));
    EXPECT_LT(svg.size(), 300'000u);
}

TEST(SimReport, WritesItsThreeFilesOrSaysWhyNot) {
    const std::filesystem::path dir =
        std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "sim-report" / "out";
    // Removing the parent clears both "out" and the blocking "file" of an earlier run, and leaves
    // Write two levels of folders to make.
    std::filesystem::remove_all(dir.parent_path());
    SimOptions options;
    std::string error;
    ASSERT_TRUE(SimReport::Write(dir, Played(), options, error)) << error;
    // The CSV header alone is 70 bytes, so the limit of 100 also catches a table without its rows.
    for (const char* name : {SimReport::kCsvName, SimReport::kSummaryName, SimReport::kChartName}) {
        EXPECT_GT(std::filesystem::file_size(dir / name), 100u) << name;
    }
    // A file where the folder should be.
    const std::filesystem::path blocked = dir.parent_path() / "file";
    // The temporary stream closes at the end of the statement, so the file is on disk before Write
    // tries to make a folder beneath it.
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(SimReport::Write(blocked / "out", Played(), options, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

}  // namespace
