#pragma once

#include <filesystem>
#include <string>

#include "sim/SimOptions.h"
#include "sim/Simulation.h"

// The simulator's report in a folder: timeline.csv (the farm's figures over time), summary.md
// (when each tutorial step, goal, field and sale came, the seeds of each sale, the longest wait
// between purchases) and chart.svg (coins and seeds on a log scale, events marked).
class SimReport {
public:
    SimReport() = delete;

    static constexpr const char* kCsvName = "timeline.csv";
    static constexpr const char* kSummaryName = "summary.md";
    static constexpr const char* kChartName = "chart.svg";

    static std::string Csv(const SimRecorder& recorder);
    static std::string Summary(const Simulation::Result& result, const SimOptions& options);
    static std::string Chart(const Simulation::Result& result, const SimOptions& options);

    // Writes the three files into `dir` (made if missing); false with the reason when it cannot.
    static bool Write(const std::filesystem::path& dir, const Simulation::Result& result,
                      const SimOptions& options, std::string& error);

    // "1:05:09" for seconds of the timeline.
    static std::string Clock(double seconds);
    // log10 of a decimal string (0 for "0" or an empty text).
    static double Log10(const std::string& decimal);
};
