/*
 * Plays the same options with consecutive seeds, each in a process of its own, and condenses the
 * results into one table of medians and percentiles. In the child, Run simulates, reduces the
 * result with Of and sends it as a CsvRow through a pipe; the parent reads it back with ReadCsv,
 * the same parser that takes saved sweeps. Spread then builds the table from the collected
 * figures. CsvHeader, CsvRow and ReadCsv share one column order and must change together. A
 * negative figure means "not reached" to Percentile and Spread.
 */
#include "sim/SimSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "sim/SimReport.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using Kind = SimRecorder::EventKind;

constexpr double kDay = 24.0 * 3600.0;

// The median of the lengths of cycles `from` to `to` (counted from 1), of those played.
double MedianCycle(const std::vector<double>& cycles, std::size_t from, std::size_t to) {
    // `from` must be at least 1, as cycle i is read from index i - 1. With three cycles played, 2
    // to 5 picks the second and third, and the median by nearest rank is the shorter of them; with
    // one cycle played nothing is picked and the result is -1.
    std::vector<double> picked;
    for (std::size_t i = from; i <= to && i <= cycles.size(); ++i) {
        picked.push_back(cycles[i - 1]);
    }
    return picked.empty() ? -1.0 : SimSweep::Percentile(picked, 0.5);
}

std::string Number(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Mark notation while it stays short, else the power of ten.
std::string Amount(const std::string& decimal) {
    const std::string mark = StringMathShow::NumberToMarkString(decimal.empty() ? "0" : decimal);
    // The length less one is the power of ten only for a number without leading zeros: 46 digits
    // give "10^45".
    return mark.size() <= 8 ? mark : "10^" + std::to_string(decimal.size() - 1);
}

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) {
        cells.push_back(cell);
    }
    // getline yields no cell after a closing comma, so "a,b," would count two cells instead of
    // three and upset the column check in ReadCsv.
    if (!line.empty() && line.back() == ',') {
        cells.emplace_back();
    }
    return cells;
}

bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12x" stops before the end and is refused, and isfinite
    // turns away "nan", "inf" and values too large for a double.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool IsDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int SimSweep::Days(double hours) {
    // A day begun counts whole: 24 h is 1 day, 25 h is 2, and 0 h still gives 1. The 1e-9 keeps a
    // rounding error just above a whole number from adding a day.
    return std::max(1, static_cast<int>(std::ceil(hours * 3600.0 / kDay - 1e-9)));
}

SimSweep::Figures SimSweep::Of(const Simulation::Result& result, const SimOptions& options) {
    Figures figures;
    figures.seed = options.seed;
    const SimRecorder& rec = result.recorder;
    const std::vector<SimRecorder::Event> sales = rec.EventsOf(Kind::Sale);
    figures.sales = static_cast<int>(sales.size());
    std::vector<double> cycles;
    double cycleStart = 0.0;
    for (const SimRecorder::Event& sale : sales) {
        // The length of a cycle is the active play since the previous sale, so hours away do not
        // stretch it. The play after the last sale is an unfinished cycle and is not counted.
        cycles.push_back(sale.active - cycleStart);
        cycleStart = sale.active;
    }
    if (!sales.empty()) {
        figures.firstSalePlay = sales.front().active;
        figures.firstSaleClock = sales.front().time;
    }
    figures.cycles2to5 = MedianCycle(cycles, 2, 5);
    figures.cycles6to10 = MedianCycle(cycles, 6, 10);
    for (const SimRecorder::Event& field : rec.EventsOf(Kind::Field)) {
        // The match is on the event's text, so whoever records field events must keep writing
        // exactly "field 2". Only the first farm cycle counts, and the break keeps the earliest
        // match.
        if (field.cycle == 1 && field.what == "field 2") {
            figures.thirdFieldClock = field.time;
            break;
        }
    }
    figures.longestWait = rec.LongestWaitBetweenPurchases(result.active).seconds;
    const int days = Days(options.hours);
    for (int day = 1; day <= days; ++day) {
        // Each day's total starts again from zero and takes in all sales up to that day's end, so
        // the totals are cumulative: 5 seeds at hour 10 and 7 at hour 30 give "5" and "12". Days
        // are timeline days, hours away included. Sums stay decimal strings because a double would
        // lose digits.
        std::string earned = "0";
        const std::vector<std::string>& seeds = rec.saleSeeds();
        // Sale events and saleSeeds() are paired by index, so the recorder must get one seeds
        // entry for each sale event, in the same order.
        for (std::size_t i = 0; i < sales.size() && i < seeds.size(); ++i) {
            if (sales[i].time <= day * kDay && IsDecimal(seeds[i])) {
                earned = StringMath::GetStringAdd(earned, seeds[i]);
            }
        }
        figures.seedsByDay.push_back(std::move(earned));
    }
    return figures;
}

std::string SimSweep::CsvHeader(int days) {
    std::string header =
        "seed,first_sale_play_s,first_sale_clock_s,third_field_clock_s,longest_wait_s,"
        "cycles_2_5_s,cycles_6_10_s,sales";
    // The number of day columns depends on the length of the play, so a header fits only rows made
    // for the same number of days.
    for (int day = 1; day <= days; ++day) {
        header += ",seeds_day_" + std::to_string(day);
    }
    return header + "\n";
}

std::string SimSweep::CsvRow(const Figures& f) {
    std::string row = std::to_string(f.seed);
    for (double value : {f.firstSalePlay, f.firstSaleClock, f.thirdFieldClock, f.longestWait,
                         f.cycles2to5, f.cycles6to10}) {
        // Number keeps one decimal, so times are rounded to a tenth of a second on their way
        // through the CSV, in the parent's figures too.
        row += "," + Number(value);
    }
    row += "," + std::to_string(f.sales);
    for (const std::string& seeds : f.seedsByDay) {
        row += "," + seeds;
    }
    return row + "\n";
}

// Takes several CSVs joined together, since each header sets the column count anew. Rows are
// appended to `into`, and those read before a bad line stay there when it returns false.
bool SimSweep::ReadCsv(const std::string& text, std::vector<Figures>& into, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::size_t columns = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and headers are skipped, so the number in an error is the
        // line's place in the text.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string> cells = SplitCsv(line);
        if (line.rfind("seed,", 0) == 0) {
            columns = cells.size();  // a header: every sweep's CSV begins with one
            continue;
        }
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // Before any header `columns` is 0, so a row without one is refused. The eight fixed
        // columns are the seed, six times and the count of sales; the rest are days.
        if (columns < 8 || cells.size() != columns) {
            return bad("a row of figures wants the columns of its header");
        }
        Figures f;
        unsigned long long seed = 0;
        double values[6] = {};
        char* end = nullptr;
        seed = std::strtoull(cells[0].c_str(), &end, 10);
        // strtoull alone would accept " 7" or "-1"; IsDecimal lets only digits through. A number
        // too large even for strtoull comes back as its maximum and fails the range test.
        if (!IsDecimal(cells[0]) || seed > 0xFFFFFFFFULL) {
            return bad("not a seed: '" + cells[0] + "'");
        }
        for (int i = 0; i < 6; ++i) {
            if (!ParseDouble(cells[static_cast<std::size_t>(i) + 1], values[i])) {
                return bad("not a number: '" + cells[static_cast<std::size_t>(i) + 1] + "'");
            }
        }
        if (!IsDecimal(cells[7])) {
            return bad("not a count of sales: '" + cells[7] + "'");
        }
        f.seed = static_cast<std::uint32_t>(seed);
        f.firstSalePlay = values[0];
        f.firstSaleClock = values[1];
        f.thirdFieldClock = values[2];
        f.longestWait = values[3];
        f.cycles2to5 = values[4];
        f.cycles6to10 = values[5];
        f.sales = std::atoi(cells[7].c_str());
        for (std::size_t i = 8; i < cells.size(); ++i) {
            if (!IsDecimal(cells[i])) {
                return bad("not an amount of seeds: '" + cells[i] + "'");
            }
            f.seedsByDay.push_back(cells[i]);
        }
        into.push_back(std::move(f));
    }
    return true;
}

// Takes its values by copy, so sorting them leaves the caller's order alone. An empty list gives
// -1, the mark for "not reached".
double SimSweep::Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return -1.0;
    }
    std::sort(values.begin(), values.end(), [](double a, double b) {
        const bool aNever = a < 0.0;
        const bool bNever = b < 0.0;
        // Negative values go last, as if never were longer than any time. For -1, 30 and 50 the
        // order is 30, 50, -1: the median is 50 and the 90th percentile is -1, "not reached".
        return aNever != bNever ? bNever : a < b;
    });
    // Nearest rank, without interpolation: 5 values at p = 0.5 give ceil(2.5) = 3, index 2. The
    // clamp keeps p = 0 from asking for index -1.
    const double rank = std::ceil(p * static_cast<double>(values.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank - 1.0, 0.0, double(values.size() - 1)));
    return values[index];
}

std::string SimSweep::Spread(const std::vector<Figures>& plays, const SimOptions& options) {
    std::ostringstream out;
    // The seed range in the title comes from the first and last play, so `plays` should be in seed
    // order.
    const std::uint32_t last = plays.empty() ? options.seed : plays.back().seed;
    out << "# Simulated play: " << SimOptions::StrategyName(options.strategy) << ", "
        << Number(options.hours) << " h, " << plays.size() << " seeds ("
        << (plays.empty() ? options.seed : plays.front().seed) << " to " << last << ")\n\n"
        << "Each figure's median and its 10th and 90th percentile over the seeds (nearest "
           "rank); \"reached\" counts the seeds that got there within the play.\n\n"
        << "| figure | median | 10th | 90th | reached |\n|---|---|---|---|---|\n";
    const std::size_t n = plays.size();
    auto row = [&](const char* name, double scale, int decimals, auto value) {
        std::vector<double> values;
        std::size_t reached = 0;
        for (const Figures& f : plays) {
            const double v = value(f);
            // The mark for "not reached" is passed on unscaled, so only real figures are converted
            // to minutes or hours.
            values.push_back(v < 0.0 ? v : v / scale);
            reached += v >= 0.0 ? 1 : 0;
        }
        auto cell = [&](double p) {
            const double v = Percentile(values, p);
            return v < 0.0 ? std::string("not reached") : Number(v, decimals);
        };
        out << "| " << name << " | " << cell(0.5) << " | " << cell(0.1) << " | " << cell(0.9)
            << " | " << reached << "/" << n << " |\n";
    };
    row("first sale, min of play", 60.0, 1, [](const Figures& f) { return f.firstSalePlay; });
    row("first sale, h on the clock", 3600.0, 2, [](const Figures& f) { return f.firstSaleClock; });
    row("third field, h on the clock", 3600.0, 2,
        [](const Figures& f) { return f.thirdFieldClock; });
    row("longest wait between purchases, min of play", 60.0, 1,
        [](const Figures& f) { return f.longestWait; });
    row("farm cycles 2 to 5, median length, min of play", 60.0, 1,
        [](const Figures& f) { return f.cycles2to5; });
    row("farm cycles 6 to 10, median length, min of play", 60.0, 1,
        [](const Figures& f) { return f.cycles6to10; });
    row("sales", 1.0, 0, [](const Figures& f) { return static_cast<double>(f.sales); });
    const int days = Days(options.hours);
    for (int day = 1; day <= days; ++day) {
        std::vector<std::string> seeds;
        for (const Figures& f : plays) {
            // Plays read from CSVs of different lengths may have fewer days. They are left out of
            // this day's percentiles, and the last column shows how many of all plays remain.
            if (static_cast<int>(f.seedsByDay.size()) >= day) {
                seeds.push_back(f.seedsByDay[static_cast<std::size_t>(day) - 1]);
            }
        }
        // Compared as numbers, since plain text order would put "10" before "9".
        std::sort(seeds.begin(), seeds.end(), [](const std::string& a, const std::string& b) {
            return StringMath::CompareTwoStringNum(a, b) < 0;
        });
        auto cell = [&](double p) {
            if (seeds.empty()) {
                return std::string("-");
            }
            // The same nearest rank as in Percentile, repeated on strings because seeds can be too
            // large for a double.
            const double rank = std::ceil(p * static_cast<double>(seeds.size()));
            return Amount(seeds[static_cast<std::size_t>(
                std::clamp(rank - 1.0, 0.0, double(seeds.size() - 1)))]);
        };
        out << "| seeds earned by the end of day " << day << " | " << cell(0.5) << " | "
            << cell(0.1) << " | " << cell(0.9) << " | " << seeds.size() << "/" << n << " |\n";
    }
    return out.str();
}

bool SimSweep::Run(const FarmConfig& config, const SimOptions& options, int runs, int jobs,
                   const std::filesystem::path& out, std::vector<Figures>& figures,
                   std::string& error, const ProgressFn& progress) {
    // One slot per seed, filled by index, so the figures end up in seed order whichever run
    // finishes first. After a failure, slots without a result keep their default values.
    figures.assign(static_cast<std::size_t>(std::max(0, runs)), Figures{});
#if defined(__EMSCRIPTEN__)
    (void)config;
    (void)options;
    (void)jobs;
    (void)out;
    (void)progress;
    error = "several runs need processes of their own, which the browser has not";
    return false;
#else
    struct Child {
        pid_t pid = -1;
        int pipe = -1;
        int index = 0;
    };
    std::vector<Child> running;
    int next = 0;
    int done = 0;
    bool ok = true;
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    auto start = [&](int index) {
        int ends[2];
        if (::pipe(ends) != 0) {
            // Failing to make the pipe or the process sets `error` and returns false, which ends
            // the main loop through `ok`.
            error = "cannot make a pipe for a run";
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            error = "cannot start a process for a run";
            return false;
        }
        if (pid == 0) {
            // The run: one seed, its figures back through the pipe, the first seed's report.
            ::close(ends[0]);
            SimOptions mine = options;
            mine.seed = options.seed + static_cast<std::uint32_t>(index);
            const Simulation::Result result = Simulation::Run(config, mine);
            std::string report;
            // Only the first seed writes a report, so the runs do not overwrite each other's
            // files. The reason in `report` stays in the child; the parent learns of the failure
            // only by exit code 3.
            if (index == 0 && !SimReport::Write(out, result, mine, report)) {
                ::_exit(3);
            }
            const std::string row = CsvRow(Of(result, mine));
            std::size_t sent = 0;
            // write() may take only part of the row, so the loop goes on from where it stopped.
            // _exit is used throughout the child, as exit would run the parent's exit handlers a
            // second time.
            while (sent < row.size()) {
                const ssize_t n = ::write(ends[1], row.data() + sent, row.size() - sent);
                if (n <= 0) {
                    ::_exit(4);
                }
                sent += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
            ::_exit(0);
        }
        ::close(ends[1]);
        // The parent's copy of the write end is closed by now. If it stayed open, read() in
        // `finish` would never see the end of the data and would wait forever.
        running.push_back({pid, ends[0], index});
        return true;
    };
    // A run that ended (its status from waitpid): its row from its pipe.
    auto finish = [&](const Child& child, int status) {
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(child.pipe, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(child.pipe);
        std::vector<Figures> row;
        std::string why;
        // The child sends its row without a header, so one for the same number of days is put in
        // front. A run counts only if it exited with 0, its text parses and holds exactly one row;
        // a run killed by a signal fails the first test.
        const bool good = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                          ReadCsv(CsvHeader(Days(options.hours)) + text, row, why) &&
                          row.size() == 1;
        if (!good && ok) {
            ok = false;
            error = "the run of seed " +
                    std::to_string(options.seed + static_cast<std::uint32_t>(child.index)) +
                    (WIFEXITED(status) && WEXITSTATUS(status) == 3
                         ? " could not write its report into '" + out.string() + "'"
                         : " failed");
        }
        if (good) {
            figures[static_cast<std::size_t>(child.index)] = std::move(row.front());
        }
        // Counts ended runs, failed ones too, so the progress call also comes for a run without
        // figures.
        ++done;
        if (progress) {
            progress(done, runs);
        }
    };
    // With no slot at all nothing would be started, and the loop would end as if all had gone
    // well.
    const int slots = std::max(1, jobs);
    while (ok && (next < runs || !running.empty())) {
        while (ok && next < runs && static_cast<int>(running.size()) < slots) {
            ok = start(next++);
        }
        // Reached when the very first start fails; waiting would then find no child.
        if (running.empty()) {
            break;
        }
        // Whichever run ends first: its row is one line, far below a pipe's buffer, so a run
        // never waits for its reader.
        int status = 0;
        // Waits for any child of this process, so the caller must have no other children while Run
        // works: one of those ending here would match no entry and stop the sweep.
        const pid_t ended = ::waitpid(-1, &status, 0);
        const auto child = std::find_if(running.begin(), running.end(),
                                        [ended](const Child& c) { return c.pid == ended; });
        if (child == running.end()) {
            error = "lost track of the runs";
            ok = false;
            break;
        }
        // Copied first, because erase() invalidates the iterator and moves the later entries
        // forward.
        const Child mine = *child;
        running.erase(child);
        finish(mine, status);
    }
    // After a failure: the runs still going end as they will, unread.
    for (const Child& child : running) {
        // Waiting for each remaining run leaves no zombie process, and waiting before the close
        // lets it write its row without a broken pipe. After a success `running` is empty and
        // nothing is left to do here.
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.pipe);
    }
    return ok;
#endif
}
