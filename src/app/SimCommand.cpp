/*
 * Turns the words after "sim" into settings and does one of three jobs with them: joining figures
 * files into one spread, playing several seeds, or playing a single one. Parse only checks the
 * words and fills a Parsed, touching no file; Run reads its error first, then help, then picks the
 * job, with figures ahead of runs. What can be refused cheaply, the folder for the save included,
 * is refused before the content is loaded or a game played. The first failure in a job is told on
 * err and ends the command.
 */
#include "app/SimCommand.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameSession.h"
#include "economy/ContentError.h"
#include "platform/engine/Log.h"
#include "sim/KeptSave.h"
#include "sim/SimReport.h"
#include "sim/SimSweep.h"
#include "sim/Simulation.h"

namespace {

// The message for --hours in Parse spells this limit out as 10000, so the two have to change
// together.
constexpr double kMaxHours = 10000.0;

// Takes the whole text or nothing: from_chars stops at the first character it cannot use, so ptr
// must have reached the end, and "8h" is refused where "8" and "1e3" pass. It also reads "inf" and
// "nan" as numbers, which isfinite then turns away.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Stops at the first bad argument and leaves what was read before it in parsed, so a caller must
// look at error before anything else. An option given twice keeps its last value, except
// --figures, which collects them all.
SimCommand::Parsed SimCommand::Parse(const std::vector<std::string>& args) {
    Parsed parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help does not end the reading: later arguments are still checked, and as Run looks at
        // error first, "--help --bogus" gives the error and not the help.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        // The name is checked before a value is asked for, so a mistyped last option is called
        // unknown rather than short of a value. A new option has to be listed here as well as
        // given a branch below.
        const bool known = arg == "--hours" || arg == "--strategy" || arg == "--seed" ||
                           arg == "--out" || arg == "--runs" || arg == "--jobs" ||
                           arg == "--figures" || arg == "--notation" || arg == "--keep-save";
        if (!known) {
            parsed.error = "sim: unknown option '" + arg + "' (see velmora sim --help)";
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = "sim: option " + arg + " needs a value";
            return parsed;
        }
        // The next argument is the value whatever it looks like, and the extra step of i keeps it
        // from being read as an option: "--hours -5" reaches the range check.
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
                parsed.error =
                    "sim: --strategy wants greedy, patient, idle or casual, got '" + v + "'";
                return parsed;
            }
            parsed.options.strategy = *strategy;
        } else if (arg == "--runs" || arg == "--jobs") {
            // Both counts share one check, each with its own ceiling. from_chars reports a number
            // too big for an int, so 99999999999 is refused just like 0 or "4x".
            const int most = arg == "--runs" ? kMaxRuns : kMaxJobs;
            int count = 0;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, count);
            if (ec != std::errc() || ptr != end || count < 1 || count > most) {
                parsed.error = "sim: " + arg + " wants a whole number from 1 to " +
                               std::to_string(most) + ", got '" + v + "'";
                return parsed;
            }
            (arg == "--runs" ? parsed.runs : parsed.jobs) = count;
        } else if (arg == "--figures") {
            if (v.empty()) {
                parsed.error = "sim: --figures wants a file";
                return parsed;
            }
            parsed.figures.push_back(v);
        } else if (arg == "--notation") {
            if (!AmountText::FromName(v, parsed.options.notation)) {
                parsed.error =
                    "sim: --notation wants letters, scientific or engineering, got '" + v + "'";
                return parsed;
            }
        } else if (arg == "--seed") {
            // Read into a type wider than the seed, so that 4294967296 parses and then fails the
            // range check instead of wrapping to 0 in the cast below. from_chars takes no minus
            // sign for an unsigned number, so "-1" is refused too.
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
            // Catches whichever listed name has no branch above, which is --out; a name added to
            // the list without its own branch would end up setting this folder.
            if (v.empty()) {
                parsed.error = "sim: --out wants a folder";
                return parsed;
            }
            parsed.out = v;
        }
    }
    // The last seed, S+N-1, must still fit 32 bits: 4294967295 passes with one run and not with
    // two. The check waits until after the loop because the two options may come in either order,
    // and it adds in the wider type so that the sum cannot wrap.
    if (static_cast<unsigned long long>(parsed.options.seed) + parsed.runs - 1 > 0xFFFFFFFFULL) {
        parsed.error = "sim: --seed and --runs go past the last seed, 4294967295";
    }
    return parsed;
}

// The names and defaults are typed out by hand here, so a change to Parsed::out or to the
// strategies Parse accepts needs one in this text too.
std::string SimCommand::HelpText() {
    return "usage: velmora sim [--hours H] [--strategy greedy|patient|idle|casual] [--seed S]\n"
           "                   [--runs N] [--jobs J] [--out DIR] [--figures CSV]...\n"
           "                   [--notation letters|scientific|engineering] [--keep-save DIR]\n"
           "\n"
           "Plays the farm headless on a scratch save, as fast as the machine allows, and writes\n"
           "DIR/timeline.csv, DIR/summary.md, DIR/chart.svg and the play's figures,\n"
           "DIR/figures.csv.\n"
           "\n"
           "  --hours H           hours of game time to play (default 8)\n"
           "  --strategy S        greedy (buys the cheapest useful thing at once), patient (saves\n"
           "                      for the best value per coin), idle (opens the game every three\n"
           "                      hours for two minutes) or casual (five minutes every hour);\n"
           "                      default greedy\n"
           "  --seed S            the game's random seed (default 1): runs repeat exactly\n"
           "  --runs N            plays the seeds S to S+N-1, each in a process of its own, and\n"
           "                      writes DIR/figures.csv (one row per seed) and DIR/spread.md\n"
           "                      (each figure's median, 10th and 90th percentile); the report\n"
           "                      of the seed S as above\n"
           "  --jobs J            plays J seeds at a time (default 1)\n"
           "  --figures CSV       plays nothing: the spread of the rows of earlier sweeps'\n"
           "                      figures.csv files (give it once per file) into DIR/spread.md\n"
           "  --out DIR           where the report goes (default sim-out)\n"
           "  --notation N        how the game and the report write amounts: letters (12.34M,\n"
           "                      the default), scientific (1.234e7) or engineering (12.34e6)\n"
           "  --keep-save DIR     leave the run's save in DIR (a folder without a save), ready\n"
           "                      for velmora --data-dir DIR; one run only\n";
}

namespace {

// Replaces the file at path, making its folder first. A failure to make the folder is passed over
// because the open then fails and is told instead.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a full disk may show up only now. Testing the
    // stream after it covers a failed open, write and flush at once.
    file.close();
    if (!file) {
        error = "cannot write '" + path.string() + "'";
        return false;
    }
    return true;
}

// Reads a whole figures file, at most a few megabytes.
bool ReadFigures(const std::string& path, std::string& text, std::string& error) {
    // This comes to 16 x 1048576 = 16777216 bytes. The size is checked after each block, so at
    // most one block beyond the limit is held before the file is refused.
    constexpr std::size_t kMaxBytes = 16u << 20;
    std::ifstream file(path, std::ios::binary);
    // On POSIX systems a folder can be opened like a file and fails only when read, which would
    // pass for an empty file, hence the separate test.
    if (!file || std::filesystem::is_directory(path)) {
        error = "cannot read '" + path + "'";
        return false;
    }
    text.clear();
    char buffer[65536];
    // A short last block makes read report failure although gcount holds the bytes it got, so both
    // are asked. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxBytes) {
            error = "'" + path + "' is too big for a figures file";
            return false;
        }
    }
    return true;
}

}  // namespace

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
    // Settled before anything is played, since a long run would be wasted if its save had nowhere
    // to go. Only why decides: FolderIsFree has to fill it for the folder to be refused. An
    // explicit "--runs 1" is accepted.
    if (!parsed.options.keepSave.empty()) {
        std::string why;
        if (parsed.runs > 1 || !parsed.figures.empty()) {
            why = "keeps the save of one run: not with --runs or --figures";
        } else {
            KeptSave::FolderIsFree(parsed.options.keepSave, why);
        }
        if (!why.empty()) {
            err << "velmora: sim: --keep-save: " << why << "\n";
            return 2;
        }
    }
    const SimOptions& options = parsed.options;
    const std::filesystem::path dir = parsed.out;
    std::string error;
    // Handled before the content is loaded, so joining files does not depend on it; --jobs has no
    // effect here.
    if (!parsed.figures.empty()) {
        // Sweeps made apart, joined: their rows, one spread.
        std::vector<SimSweep::Figures> rows;
        for (const std::string& path : parsed.figures) {
            std::string text;
            if (!ReadFigures(path, text, error) || !SimSweep::ReadCsv(text, rows, error)) {
                // A message that starts with "line " does not say which file it means, so the path
                // is put before it. Those from ReadFigures already name the path and go out as
                // they are.
                err << "velmora: sim: " << (error.rfind("line ", 0) == 0 ? path + ": " : "")
                    << error << "\n";
                return 1;
            }
        }
        const std::string spread = SimSweep::Spread(rows, options);
        if (!WriteText(dir / SimSweep::kSpreadName, spread, error)) {
            err << "velmora: sim: " << error << "\n";
            return 1;
        }
        out << spread;
        return 0;
    }
    FarmConfig config;
    try {
        config = FarmConfig::Load(GameSession::FindConfigDir());
    } catch (const ContentError& bad) {
        err << "velmora: bad game content: " << bad.what() << "\n";
        return 1;
    }
    Log::SetConsole(false);  // the game's log stays in the run; the terminal gets the progress
    if (parsed.runs > 1) {
        std::vector<SimSweep::Figures> rows;
        const auto wallStart = std::chrono::steady_clock::now();
        // Jobs beyond the number of seeds would have nothing to play, so "--runs 3 --jobs 8" asks
        // for 3.
        const bool played = SimSweep::Run(
            config, options, parsed.runs, std::min(parsed.jobs, parsed.runs), dir, rows, error,
            [&progress](int done, int runs) {
                progress << "\rsim: " << done << " of " << runs << " seeds played " << std::flush;
            });
        // Ends the line that "\r" kept rewriting, before the result is looked at, so that an error
        // starts on a line of its own.
        progress << "\n";
        if (!played) {
            err << "velmora: sim: " << error << "\n";
            return 1;
        }
        // The header is made from the days that hours comes to. The single run below makes its
        // header by the same call, so both kinds of run give matching files for the same hours.
        std::string csv = SimSweep::CsvHeader(SimSweep::Days(options.hours));
        for (const SimSweep::Figures& row : rows) {
            csv += SimSweep::CsvRow(row);
        }
        const std::string spread = SimSweep::Spread(rows, options);
        if (!WriteText(dir / SimSweep::kFiguresName, csv, error) ||
            !WriteText(dir / SimSweep::kSpreadName, spread, error)) {
            err << "velmora: sim: " << error << "\n";
            return 1;
        }
        out << spread;
        char line[200];
        std::snprintf(
            line, sizeof line, "sim: %s, %d seeds of %.2f h in %.1f s; report in %s\n",
            SimOptions::StrategyName(options.strategy), parsed.runs, options.hours,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            parsed.out.c_str());
        out << line;
        return 0;
    }
    const Simulation::Result result =
        Simulation::Run(config, options, [&progress](const Simulation::Progress& p) {
            char line[160];
            // The texts from Clock are temporaries that live until the end of this statement, long
            // enough for their c_str() to be printed. The padded columns keep a shorter amount
            // from leaving the tail of a longer one on the rewritten line.
            std::snprintf(line, sizeof line,
                          "\rsim %5.1f%%  %s of %s  coins %-8s seeds %-8s fields %d  cycle %d ",
                          100.0 * p.time / p.total, SimReport::Clock(p.time).c_str(),
                          SimReport::Clock(p.total).c_str(), p.coins.c_str(), p.seeds.c_str(),
                          p.openFields, p.cycle);
            progress << line << std::flush;
        });
    progress << "\n";
    // Its figures too, so that single runs made apart join into a spread like sweeps do.
    if (!SimReport::Write(parsed.out, result, options, error) ||
        !WriteText(dir / SimSweep::kFiguresName,
                   SimSweep::CsvHeader(SimSweep::Days(options.hours)) +
                       SimSweep::CsvRow(SimSweep::Of(result, options)),
                   error)) {
        err << "velmora: sim: " << error << "\n";
        return 1;
    }
    // Looked at only after the report is written, so a save that could not be kept still leaves
    // the whole report behind, though the exit code is 1.
    if (!result.keepSaveError.empty()) {
        err << "velmora: sim: the save could not be kept in " << options.keepSave << ": "
            << result.keepSaveError << "\n";
        return 1;
    }
    char line[200];
    // Timeline is in seconds: 28800 played in 4 wall seconds prints as 8.00 h and 7200x. The floor
    // of 1e-9 keeps the division from meeting a zero.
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
