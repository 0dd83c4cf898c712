#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

// `velmora sim [--hours H] [--strategy greedy|patient|idle] [--seed S] [--out DIR]`: the
// designer's simulator. Plays the real farm headless on a scratch save, writes the report into
// DIR (timeline.csv, summary.md, chart.svg) and keeps a progress line on the terminal.
class SimCommand {
public:
    struct Parsed {
        SimOptions options;
        std::string out = "sim-out";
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
