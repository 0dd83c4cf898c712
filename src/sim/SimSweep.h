#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scene/FarmConfig.h"
#include "sim/SimOptions.h"
#include "sim/Simulation.h"

// Many seeds of one strategy, so that a balance change is judged on a spread and not on one lucky
// seed: each seed is played in a process of its own (the game keeps class-wide state, so two
// plays never share one), a few at a time, and each play is boiled down to the figures the
// balance targets name. The figures of a sweep are a CSV of one row per seed, so sweeps made
// apart (by seed, on other machines) are joined by joining their rows.
class SimSweep {
public:
    SimSweep() = delete;

    static constexpr const char* kFiguresName = "figures.csv";
    static constexpr const char* kSpreadName = "spread.md";

    // One play's figures. Times are seconds; "of play" leaves the hours away out, "on the clock"
    // counts them. A negative time: never reached in the play.
    struct Figures {
        std::uint32_t seed = 0;
        double firstSalePlay = -1.0;
        double firstSaleClock = -1.0;
        double thirdFieldClock = -1.0;  // the third field of the first farm
        double longestWait = 0.0;       // of play without a purchase
        double cycles2to5 = -1.0;       // median length of farm cycles 2 to 5, of play
        double cycles6to10 = -1.0;      // ... and 6 to 10
        int sales = 0;
        // The seeds all sales gave by the end of each day on the clock (decimal strings).
        std::vector<std::string> seedsByDay;
    };

    static Figures Of(const Simulation::Result& result, const SimOptions& options);
    // The days a play of `hours` reaches into (the last may be partial).
    static int Days(double hours);

    static std::string CsvHeader(int days);
    static std::string CsvRow(const Figures& figures);
    // Rows of one or more CSVs made by CsvHeader and CsvRow (each with its header); false with
    // the line when a row is not one.
    static bool ReadCsv(const std::string& text, std::vector<Figures>& into, std::string& error);

    // The spread of every figure over the plays: median, 10th and 90th percentile (nearest
    // rank), and how many plays reached it; as a Markdown page.
    static std::string Spread(const std::vector<Figures>& plays, const SimOptions& options);
    // The nearest-rank percentile `p` (0 to 1) of `values`; a negative value (not reached)
    // counts as beyond every other. -1 for no values.
    static double Percentile(std::vector<double> values, double p);

    using ProgressFn = std::function<void(int done, int runs)>;
    // Plays `runs` seeds from options.seed on, at most `jobs` at a time, each in a process of
    // its own, and writes the first seed's whole report (SimReport) into `out`. The figures come
    // in seed order. False with the reason when a play could not be made or failed.
    static bool Run(const FarmConfig& config, const SimOptions& options, int runs, int jobs,
                    const std::filesystem::path& out, std::vector<Figures>& figures,
                    std::string& error, const ProgressFn& progress = {});
};
