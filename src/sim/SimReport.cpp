/*
 * Renders one simulation result as three texts, a CSV of the samples, a Markdown summary and an
 * SVG chart, and saves them in a folder. Write() gets the texts from Csv, Summary and Chart, which
 * only read the result and the options, then puts them on disk one after another. The chart first
 * takes its scales from the samples, then places grid, events and curves through the same two
 * coordinate functions. The CSV takes amounts from Text(), so it does not depend on the notation
 * in force, while summary and chart use the game's notation.
 */
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "numbers/AmountText.h"
#include "numbers/StringMathShow.h"

namespace {

using Kind = SimRecorder::EventKind;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Minutes(double seconds) {
    return Fixed(seconds / 60.0, 1) + " min";
}

// The game's notation while it stays short, else the power of ten ("10^45"): the chart's labels.
std::string Short(const SimRecorder::Amount& amount) {
    const std::string mark = amount.Shown();
    if (mark.size() <= 8) {
        return mark;
    }
    // Zero has already returned as "0", so digits() is at least 1 here and the subtraction cannot
    // wrap. An amount of 46 digits gives "10^45".
    return "10^" + std::to_string(amount.digits() - 1);
}

// Works byte by byte: the bytes of a multi-byte UTF-8 character never equal one of these four
// signs, so names in other scripts pass through whole.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string SimReport::Clock(double seconds) {
    // Fractions of a second are cut and negative times count as 0. 3909 s gives 3909 / 3600 = 1,
    // 65 % 60 = 5 and 3909 % 60 = 9, hence "1:05:09".
    const long long s = static_cast<long long>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

double SimReport::Log10(const std::string& decimal) {
    // Goes through Amount because strtod on the whole string would overflow to infinity once the
    // number has more than about 308 digits.
    return SimRecorder::Amount(decimal).Log10();
}

std::string SimReport::Csv(const SimRecorder& recorder) {
    std::string out = "seconds,coins,total_coins,seeds,speed,open_fields,tutorial_step,cycle\n";
    for (const SimRecorder::Sample& s : recorder.samples()) {
        out += Fixed(s.time, 2) + "," + s.coins.Text() + "," + s.totalCoins.Text() + "," +
               s.seeds.Text() + "," + s.speed.Text() + "," + std::to_string(s.openFields) + "," +
               std::to_string(s.tutorialStep) + "," + std::to_string(s.cycle) + "\n";
    }
    return out;
}

std::string SimReport::Summary(const Simulation::Result& result, const SimOptions& options) {
    const SimRecorder& rec = result.recorder;
    std::ostringstream out;
    out << "# Simulated play: " << SimOptions::StrategyName(options.strategy) << ", "
        << Fixed(result.timeline / 3600.0, 2) << " h (seed " << options.seed << ")\n\n";
    // The last figure is the speed-up, timeline over real time: 3600 s played in 2 s shows 1800x.
    // The floor of 1e-9 keeps a run measured as 0 s from dividing by zero.
    out << "- game time " << Clock(result.timeline) << ", of it with the game open "
        << Clock(result.active) << "; " << result.frames << " frames of "
        << Fixed(options.frameSeconds, 3) << " s in " << Fixed(result.wallSeconds, 2)
        << " s of real time (" << Fixed(result.timeline / std::max(1e-9, result.wallSeconds), 0)
        << "x)\n";
    // back() on an empty vector is undefined, so a run without samples leaves this line out.
    if (!rec.samples().empty()) {
        const SimRecorder::Sample& last = rec.samples().back();
        out << "- at the end: coins " << last.coins.Shown() << ", total coins "
            << last.totalCoins.Shown() << ", seeds " << last.seeds.Shown() << ", speed "
            << last.speed.Shown() << "/s, " << last.openFields << " fields open, farm cycle "
            << last.cycle << "\n";
    }
    out << "- taps the bot could not make: " << result.blockedTaps
        << "; purchases tapped that did not happen: " << result.missedPurchases
        << "; swipes that collected nothing: " << result.missedSwipes << "\n\n";

    out << "## Tutorial steps (the saved GuideStep)\n\n";
    const std::vector<SimRecorder::Event> steps = rec.EventsOf(Kind::TutorialStep);
    if (steps.empty()) {
        out << "The saved step never moved.\n";
    }
    for (const SimRecorder::Event& e : steps) {
        out << "- " << Clock(e.time) << "  " << e.what << "\n";
    }
    out << "\n## The tutorial's goals (its conditions for each next step, in order)\n\n";
    double previous = 0.0;
    for (const Simulation::Result::Goal& goal : result.goals) {
        // A negative time marks a goal that was not met. It leaves `previous` alone, so the next
        // met goal counts from the last met one: goals at 60 s, unmet, and 300 s show +4.0 min for
        // the third.
        if (goal.time < 0.0) {
            out << "- not met: " << goal.name << "\n";
            continue;
        }
        out << "- " << Clock(goal.time) << "  " << goal.name << "  (+"
            << Minutes(goal.time - previous) << ")\n";
        previous = goal.time;
    }
    out << "\n## Fields\n\n";
    for (const SimRecorder::Event& e : rec.EventsOf(Kind::Field)) {
        out << "- " << Clock(e.time) << "  cycle " << e.cycle << ", " << e.what << " ("
            << e.amount.Shown() << " coins)\n";
    }
    out << "\n## Sales\n\n";
    // Cycle lengths are measured in active play, not on the timeline shown at the start of the
    // line. Sales at 1800 and 2700 s of play give cycles of 30.0 and 15.0 min.
    double cycleStart = 0.0;
    const std::vector<SimRecorder::Event> sales = rec.EventsOf(Kind::Sale);
    if (sales.empty()) {
        out << "No sale.\n";
    }
    for (const SimRecorder::Event& e : sales) {
        out << "- " << Clock(e.time) << "  sale " << e.cycle << ": +" << e.amount.Shown()
            << " seeds, after a cycle of " << Minutes(e.active - cycleStart) << " of play\n";
        cycleStart = e.active;
    }
    // Passing the active total as the end makes the stretch after the last purchase count too; the
    // wait is in seconds of play, but its start is a timeline moment.
    const SimRecorder::Wait wait = rec.LongestWaitBetweenPurchases(result.active);
    out << "\n## Purchases\n\n- " << rec.EventsOf(Kind::Purchase).size() << " purchases\n"
        << "- longest wait between purchases (with the game open): " << Minutes(wait.seconds)
        << ", from " << Clock(wait.from) << "\n";
    out << "\n## Reward videos\n\n- visitors invited onto a buff post: "
        << rec.EventsOf(Kind::Visitor).size()
        << "\n- gift balloon parties: " << rec.EventsOf(Kind::Party).size() << "\n";
    return out.str();
}

std::string SimReport::Chart(const Simulation::Result& result, const SimOptions& options) {
    const SimRecorder& rec = result.recorder;
    // The margins leave a plot of 850 by 450 units, from x 70 to 920 and y 40 to 490. The wide
    // right margin holds the legend.
    constexpr double W = 1100.0, H = 540.0, L = 70.0, R = 180.0, T = 40.0, B = 50.0;
    // Both scales have a floor, 60 s here and one power of ten for `top`, so that x() and y()
    // never divide by zero, even for a run without samples.
    const double span = std::max(60.0, result.timeline);
    double top = 1.0;
    for (const SimRecorder::Sample& s : rec.samples()) {
        top = std::max({top, s.totalCoins.Log10(), s.coins.Log10(), s.seeds.Log10()});
    }
    top = std::ceil(top);
    auto x = [&](double t) { return L + (W - L - R) * t / span; };
    // SVG's y grows downwards, hence the 1.0 minus: a log of 0 lands at 490, the bottom line, and
    // a log of `top` at 40.
    auto y = [&](double lg) { return T + (H - T - B) * (1.0 - lg / top); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
        << "\" viewBox=\"0 0 " << W << " " << H
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << L << "\" y=\"22\" font-size=\"15\">Velmora Farm, simulated "
        << SimOptions::StrategyName(options.strategy) << " play: coins and seeds (log scale) over "
        << Fixed(result.timeline / 3600.0, 2) << " h</text>\n";
    // Grid: a line per power of ten (labelled in mark notation), a tick per hour or ten minutes.
    // At most ten grid lines, on whole marks (powers of a thousand) once they are that far apart.
    int every = std::max(1, static_cast<int>(std::ceil(top / 10.0)));
    if (every > 1) {
        // Rounds the step up to a multiple of three. With top = 45 the step is first 5, then (5 +
        // 2) / 3 * 3 = 6, and lines stand at 0, 6, 12 and so on up to 42.
        every = (every + 2) / 3 * 3;
    }
    for (int p = 0; p <= static_cast<int>(top); p += every) {
        const std::string label =
            Short(SimRecorder::Amount("1" + std::string(static_cast<std::size_t>(p), '0')));
        svg << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << y(p) << "\" y2=\"" << y(p)
            << "\" stroke=\"#ddd\"/><text x=\"" << L - 6 << "\" y=\"" << y(p) + 4
            << "\" text-anchor=\"end\">" << label << "</text>\n";
    }
    // The spacing follows the span: a play of 2 h gets a tick each 900 s, nine of them with both
    // ends. The 1e-6 in the loop keeps the last tick when the span falls short of it by a rounding
    // error.
    const double tick = span > 4 * 3600.0 ? 3600.0 : span > 3600.0 ? 900.0 : 300.0;
    for (double t = 0.0; t <= span + 1e-6; t += tick) {
        svg << "<line x1=\"" << x(t) << "\" x2=\"" << x(t) << "\" y1=\"" << H - B << "\" y2=\""
            << H - B + 5 << "\" stroke=\"#444\"/><text x=\"" << x(t) << "\" y=\"" << H - B + 18
            << "\" text-anchor=\"middle\">" << Clock(t).substr(0, Clock(t).size() - 3)
            << "</text>\n";
    }
    svg << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << H - B << "\" y2=\"" << H - B
        << "\" stroke=\"#444\"/>\n<text x=\"" << (L + W - R) / 2 << "\" y=\"" << H - 12
        << "\" text-anchor=\"middle\">game time (h:mm)</text>\n";
    // Events: sales and fields as vertical marks, tutorial goals as ticks on top.
    double lastLabel = -1e9;
    for (const SimRecorder::Event& e : rec.events()) {
        // A sale less than 95 units from the last labelled one gets its text as a tooltip, as
        // labels would overlap. Only a labelled sale moves lastLabel: with sales at x 100, 150 and
        // 210, the first and third are labelled. Tutorial steps and purchases match no branch and
        // are not drawn.
        if (e.kind == Kind::Sale && x(e.time) - lastLabel < 95.0) {
            svg << "<line x1=\"" << x(e.time) << "\" x2=\"" << x(e.time) << "\" y1=\"" << T
                << "\" y2=\"" << H - B
                << "\" stroke=\"#c0392b\" stroke-dasharray=\"4 3\"><title>sale +"
                << EscapeXml(Short(e.amount)) << "</title></line>\n";
        } else if (e.kind == Kind::Sale) {
            lastLabel = x(e.time);
            svg << "<line x1=\"" << x(e.time) << "\" x2=\"" << x(e.time) << "\" y1=\"" << T
                << "\" y2=\"" << H - B
                << "\" stroke=\"#c0392b\" stroke-dasharray=\"4 3\"/><text x=\"" << x(e.time) + 3
                << "\" y=\"" << T + 12 << "\" fill=\"#c0392b\">sale +" << EscapeXml(Short(e.amount))
                << "</text>\n";
        } else if (e.kind == Kind::Field) {
            svg << "<line x1=\"" << x(e.time) << "\" x2=\"" << x(e.time) << "\" y1=\"" << H - B - 10
                << "\" y2=\"" << H - B << "\" stroke=\"#27ae60\" stroke-width=\"2\"><title>"
                << EscapeXml(e.what) << "</title></line>\n";
        } else if (e.kind == Kind::Visitor || e.kind == Kind::Party) {
            const bool visitor = e.kind == Kind::Visitor;
            // Two heights, 24 and 16 above the bottom line, keep a visitor and a party of the same
            // moment from covering each other.
            const double my = H - B - (visitor ? 24.0 : 16.0);
            svg << "<circle cx=\"" << x(e.time) << "\" cy=\"" << my << "\" r=\"3\" fill=\""
                << (visitor ? "#16a085" : "#e84393") << "\"><title>" << EscapeXml(e.what)
                << "</title></circle>\n";
        } else if (e.kind == Kind::Goal) {
            svg << "<circle cx=\"" << x(e.time) << "\" cy=\"" << T
                << "\" r=\"3\" fill=\"#8e44ad\"><title>" << EscapeXml(e.what)
                << "</title></circle>\n";
        }
    }
    // A long play has far more samples than the chart has pixels: each half-pixel column draws
    // its lowest and highest point (in time order), which keeps every drop of a sale.
    auto series = [&](const char* colour, auto value) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\" points=\"";
        struct Point {
            double time = 0.0;
            double value = 0.0;
        };
        auto point = [&](const Point& p) {
            svg << Fixed(x(p.time), 1) << "," << Fixed(y(p.value), 1) << " ";
        };
        long long column = -1;
        Point low, high;
        auto flush = [&] {
            // Column -1 means that no sample has been read yet, so the first call, made on
            // entering the first column, writes nothing.
            if (column < 0) {
                return;
            }
            // The points must go out in time order or the curve would run backwards. Values 5, 9,
            // 2 in one column give the high 9, then the low 2, and the drop stays visible. Equal
            // times mean that low and high are the same sample, written once.
            const bool lowFirst = low.time <= high.time;
            point(lowFirst ? low : high);
            if (low.time != high.time) {
                point(lowFirst ? high : low);
            }
        };
        for (const SimRecorder::Sample& s : rec.samples()) {
            const Point p{s.time, value(s)};
            // Twice the x position, rounded down, numbers the half units: x 100.3 falls in column
            // 200 and x 100.6 in 201. Samples must come in time order, since a column is closed as
            // soon as the number changes.
            const auto at = static_cast<long long>(std::floor(x(s.time) * 2.0));
            if (at != column) {
                flush();
                column = at;
                low = high = p;
            } else if (p.value < low.value) {
                low = p;
            } else if (p.value > high.value) {
                high = p;
            }
        }
        // The loop writes a column only when the next one begins, so the last one has to be
        // written here.
        flush();
        svg << "\"/>\n";
    };
    // Log10 gives 0 for an amount of zero, so a curve lies on the bottom line until its amount
    // passes 1.
    series("#f1c40f", [](const SimRecorder::Sample& s) { return s.coins.Log10(); });
    series("#e67e22", [](const SimRecorder::Sample& s) { return s.totalCoins.Log10(); });
    series("#2980b9", [](const SimRecorder::Sample& s) { return s.seeds.Log10(); });
    const double ly = T + 100.0;  // the legend stands in the right margin
    // The colours are repeated by hand from the drawing code above; a colour changed there must be
    // changed here as well.
    const struct {
        const char* colour;
        const char* name;
    } legend[] = {{"#f1c40f", "coins"},
                  {"#e67e22", "total coins this farm"},
                  {"#2980b9", "seeds"},
                  {"#27ae60", "field opened"},
                  {"#c0392b", "sale"},
                  {"#8e44ad", "tutorial goal"},
                  {"#16a085", "visitor invited"},
                  {"#e84393", "party"}};
    for (std::size_t i = 0; i < std::size(legend); ++i) {
        // Rows are laid out upwards from the last one: with eight entries the last stands at y 140
        // and the first at 140 - 16 * 7 = 28.
        const double ry = ly - 16.0 * static_cast<double>(std::size(legend) - 1 - i);
        svg << "<rect x=\"" << W - R + 12 << "\" y=\"" << ry - 9
            << "\" width=\"12\" height=\"10\" fill=\"" << legend[i].colour << "\"/><text x=\""
            << W - R + 30 << "\" y=\"" << ry << "\">" << legend[i].name << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

bool SimReport::Write(const std::filesystem::path& dir, const Simulation::Result& result,
                      const SimOptions& options, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test also covers a path that exists without being a folder; `ec` may be clear
    // then, and the message carries no system reason.
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the folder '" + dir.string() + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    // The three texts are complete before the first file is opened, so an exception while building
    // one leaves the old files as they were.
    const std::pair<const char*, std::string> files[] = {
        {kCsvName, Csv(result.recorder)},
        {kSummaryName, Summary(result, options)},
        {kChartName, Chart(result, options)},
    };
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = dir / name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        // Closing before the test matters: buffered text may reach the disk only now, and a
        // failure shows in the stream's state. A file that could not be opened is caught by the
        // same test. Files written before a failure stay in place.
        file.close();
        if (!file) {
            error = "cannot write '" + path.string() + "'";
            return false;
        }
    }
    return true;
}
