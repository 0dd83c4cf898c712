#include "app/SimCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/GameSession.h"
#include "economy/ContentError.h"
#include "platform/engine/Log.h"
#include "sim/KeptSave.h"
#include "sim/SimReport.h"
#include "sim/Simulation.h"

namespace {

constexpr double kMaxHours = 10000.0;

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

SimCommand::Parsed SimCommand::Parse(const std::vector<std::string>& args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        const bool known = arg == "--hours" || arg == "--strategy" || arg == "--seed" ||
                           arg == "--out" || arg == "--keep-save";
        if (!known) {
            parsed.error = "sim: unknown option '" + arg + "' (see velmora sim --help)";
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = "sim: option " + arg + " needs a value";
            return parsed;
        }
        const std::string& v = args[++i];
        if (arg == "--hours") {
            double hours = 0.0;
            if (!ParseNumber(v, hours) || hours <= 0.0 || hours > kMaxHours) {
                parsed.error =
                    "sim: --hours wants a number above 0 and at most 10000, got '" + v + "'";
                return parsed;
            }
            parsed.options.hours = hours;
        } else if (arg == "--strategy") {
            const auto strategy = SimOptions::StrategyFromName(v);
            if (!strategy) {
                parsed.error = "sim: --strategy wants greedy, patient or idle, got '" + v + "'";
                return parsed;
            }
            parsed.options.strategy = *strategy;
        } else if (arg == "--seed") {
            unsigned long long seed = 0;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seed);
            if (ec != std::errc() || ptr != end || seed > 0xFFFFFFFFULL) {
                parsed.error =
                    "sim: --seed wants a whole number from 0 to 4294967295, got '" + v + "'";
                return parsed;
            }
            parsed.options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--keep-save") {
            if (v.empty()) {
                parsed.error = "sim: --keep-save wants a folder";
                return parsed;
            }
            parsed.options.keepSave = v;
        } else {
            if (v.empty()) {
                parsed.error = "sim: --out wants a folder";
                return parsed;
            }
            parsed.out = v;
        }
    }
    return parsed;
}

std::string SimCommand::HelpText() {
    return "usage: velmora sim [--hours H] [--strategy greedy|patient|idle] [--seed S] [--out "
           "DIR]\n"
           "                  [--keep-save DIR]\n"
           "\n"
           "Plays the farm headless on a scratch save, as fast as the machine allows, and writes\n"
           "DIR/timeline.csv, DIR/summary.md and DIR/chart.svg.\n"
           "\n"
           "  --hours H           hours of game time to play (default 8)\n"
           "  --strategy S        greedy (buys the cheapest useful thing at once), patient (saves\n"
           "                      for the best value per coin) or idle (opens the game every "
           "three\n"
           "                      hours, collects, buys and leaves); default greedy\n"
           "  --seed S            the game's random seed (default 1): runs repeat exactly\n"
           "  --out DIR           where the report goes (default sim-out)\n"
           "  --keep-save DIR     leave the run's save in DIR (a folder without a save), ready\n"
           "                      for velmora --data-dir DIR\n";
}

int SimCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    std::ostream& progress) {
    const Parsed parsed = Parse(args);
    if (!parsed.error.empty()) {
        err << "velmora: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.help) {
        out << HelpText();
        return 0;
    }
    if (std::string why;
        !parsed.options.keepSave.empty() && !KeptSave::FolderIsFree(parsed.options.keepSave, why)) {
        err << "velmora: sim: --keep-save: " << why << "\n";
        return 2;
    }
    FarmConfig config;
    try {
        config = FarmConfig::Load(GameSession::FindConfigDir());
    } catch (const ContentError& error) {
        err << "velmora: bad game content: " << error.what() << "\n";
        return 1;
    }
    Log::SetConsole(false);  // the game's log stays in the run; the terminal gets the progress
    const SimOptions& options = parsed.options;
    const Simulation::Result result =
        Simulation::Run(config, options, [&progress](const Simulation::Progress& p) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "\rsim %5.1f%%  %s of %s  coins %-8s seeds %-8s fields %d  cycle %d ",
                          100.0 * p.time / p.total, SimReport::Clock(p.time).c_str(),
                          SimReport::Clock(p.total).c_str(), p.coins.c_str(), p.seeds.c_str(),
                          p.openFields, p.cycle);
            progress << line << std::flush;
        });
    progress << "\n";
    std::string error;
    if (!SimReport::Write(parsed.out, result, options, error)) {
        err << "velmora: sim: " << error << "\n";
        return 1;
    }
    if (!result.keepSaveError.empty()) {
        err << "velmora: sim: the save could not be kept in " << options.keepSave << ": "
            << result.keepSaveError << "\n";
        return 1;
    }
    char line[200];
    std::snprintf(
        line, sizeof line, "sim: %s, %.2f h of play in %.2f s (%.0fx real time); report in %s\n",
        SimOptions::StrategyName(options.strategy), result.timeline / 3600.0, result.wallSeconds,
        result.timeline / std::max(1e-9, result.wallSeconds), parsed.out.c_str());
    out << line;
    if (!options.keepSave.empty()) {
        out << "sim: the farm's save is in " << options.keepSave << " (velmora --data-dir "
            << options.keepSave << ")\n";
    }
    return 0;
}
