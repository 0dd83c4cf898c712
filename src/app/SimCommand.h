#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

// `velmora sim [--hours H] [--strategy greedy|patient|idle|casual] [--seed S] [--runs N]
// [--jobs J] [--out DIR] [--figures CSV]...`: the designer's simulator. Plays the real farm
// headless on a scratch save, writes the report into DIR (timeline.csv, summary.md, chart.svg,
// and the play's figures, figures.csv) and keeps a progress line on the terminal. With --runs
// it plays N seeds from S on, J at a time, and writes their figures and the spread of each
// (spread.md); with --figures it plays nothing and writes the spread of earlier runs' figures.
class SimCommand {
public:
    static constexpr int kMaxRuns = 10000;
    static constexpr int kMaxJobs = 64;

    struct Parsed {
        SimOptions options;
        std::string out = "sim-out";
        int runs = 1;
        int jobs = 1;
        std::vector<std::string> figures;  // CSVs of earlier sweeps to join
        bool help = false;
        std::string error;  // empty when the arguments were good
    };

    // The arguments after "sim".
    static Parsed Parse(const std::vector<std::string>& args);
    static std::string HelpText();
    // Exit code: 0 done, 1 the content or the report could not be read or written, 2 bad
    // arguments. `progress` gets the progress line (rewritten in place with "\r").
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   std::ostream& progress);
};
