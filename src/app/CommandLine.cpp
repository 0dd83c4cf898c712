/*
 * Turns the program's arguments into launch options in one pass from left to right and holds the
 * help text. Parse matches an argument against the known options, reads the value that follows
 * where one is wanted, and checks it before going on. The first problem ends the pass with a
 * message in the result, so options after it are not looked at and the options gathered so far are
 * incomplete. Callers therefore have to look at the error before they use the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/engine/l10n/Localization.h"
#include "platform/net/WebRequest.h"

namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and a rest
// as in "60x" leaves ptr short of end. An empty text fails as well. The range lo to hi includes
// both ends. A number that is read but out of range has already been written to out, so out counts
// only when the result is true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

// The finite check is needed because from_chars also reads "inf" and "nan". A NaN would slip
// through range tests of the form x < lo || x > hi, since both comparisons are false for it.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// An option that is given twice is simply handled twice, so "--fps 30 --fps 60" leaves 60. Numbers
// go through v and n, which are shared by the branches and hold something useful only right after
// a successful read.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes over it. With "--fps 30" at positions 0 and 1, i becomes 1 here and the
        // loop goes on at 2. The argument is taken as it stands, even when it begins with dashes.
        // On false the error is already set, and the branch only has to return.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        // Asking for help does not end the pass: a bad option later on the line still gives an
        // error.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v))
                return result;
            // The upper limit keeps the number well inside an int, so the cast below loses
            // nothing.
            if (!ParseInt(v, 0, 100'000'000, n)) {
                result.error = "--frames wants a whole number from 0, got '" + v + "'";
                return result;
            }
            o.frames = static_cast<int>(n);
        } else if (arg == "--fps") {
            if (!value(v))
                return result;
            // The value is parsed straight into the options, so a refused one may remain there
            // beside the error. The lower limit of 1 also keeps the headless run's 1 / fps from
            // dividing by zero.
            if (!ParseDouble(v, o.fps) || o.fps < 1.0 || o.fps > 1000.0) {
                result.error = "--fps wants a number from 1 to 1000, got '" + v + "'";
                return result;
            }
        } else if (arg == "--fps-cap") {
            if (!value(v))
                return result;
            // A cap of 0 is refused here because 0 is the default that means no cap was asked for;
            // GameSession::Open tells the two cases apart by fpsCap > 0.
            if (!ParseInt(v, 1, 1000, n)) {
                result.error = "--fps-cap wants a whole number from 1 to 1000, got '" + v + "'";
                return result;
            }
            o.fpsCap = static_cast<int>(n);
        } else if (arg == "--frame-stats") {
            if (!value(v))
                return result;
            // Zero means no statistics and is only the default; an interval that is asked for has
            // to be at least 0.1 s.
            if (!ParseDouble(v, o.frameStats) || o.frameStats < 0.1 || o.frameStats > 3600.0) {
                result.error = "--frame-stats wants seconds from 0.1 to 3600, got '" + v + "'";
                return result;
            }
        } else if (arg == "--seed") {
            if (!value(v))
                return result;
            // The limit is the largest 32-bit value. n is a long long, so 4294967295 fits before
            // the cast, and 4294967296 is refused instead of wrapping to 0.
            if (!ParseInt(v, 0, 0xFFFFFFFFLL, n)) {
                result.error = "--seed wants a whole number from 0 to 4294967295, got '" + v + "'";
                return result;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--width" || arg == "--height") {
            if (!value(v))
                return result;
            // Both sizes share this check; arg still names the option that was typed, so it picks
            // the field below and opens the message.
            if (!ParseInt(v, 100, 8192, n)) {
                result.error =
                    arg + " wants a whole number of pixels from 100 to 8192, got '" + v + "'";
                return result;
            }
            (arg == "--width" ? o.width : o.height) = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir))
                return result;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot))
                return result;
        } else if (arg == "--script") {
            if (!value(o.script))
                return result;
        } else if (arg == "--keep-open") {
            o.keepOpen = true;
        } else if (arg == "--ads") {
            if (!value(v))
                return result;
            std::string why;
            // The reason comes back in why and is passed on behind the option's name.
            if (!HouseAdSettings::FromArgument(v, o.ads, why)) {
                result.error = "--ads: " + why;
                return result;
            }
        } else if (arg == "--font") {
            if (!value(o.font))
                return result;
        } else if (arg == "--language") {
            if (!value(o.language))
                return result;
            // The text is already stored when it is checked, so the message can quote it from the
            // options. An empty value has to pass this check too; only leaving the option out
            // skips it.
            if (!Localization::IsLanguage(o.language)) {
                result.error = "--language wants Chinese or English, got '" + o.language + "'";
                return result;
            }
        } else if (arg == "--show-fps") {
            o.showFps = true;
        } else if (arg == "--online-config-url") {
            if (!value(o.onlineConfigUrl))
                return result;
            if (!WebRequest::IsHttps(o.onlineConfigUrl)) {
                result.error =
                    "--online-config-url wants an https address, got '" + o.onlineConfigUrl + "'";
                return result;
            }
        } else if (arg == "--ca-file") {
            if (!value(o.caFile))
                return result;
        } else if (arg == "--export-save" || arg == "--import-save") {
            // The option's name picks the field. Both fields use an empty text for "not asked
            // for", which is what the checks below and SaveCommand::Wanted rely on.
            if (!value(arg == "--export-save" ? o.exportSave : o.importSave)) {
                return result;
            }
            // value() has moved i, so args[i] is now the file name while arg still refers to the
            // option. An empty name has to be refused here, or the command would pass for not
            // given and the game would start instead.
            if (args[i].empty()) {
                result.error = arg + " wants a file";
                return result;
            }
            // Tested after either option, so the pair is caught at whichever comes second.
            if (!o.exportSave.empty() && !o.importSave.empty()) {
                result.error = "--export-save and --import-save cannot go together";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    return result;
}

// VELMORA_VERSION is joined to its neighbours as a string literal, so it has to be defined as one.
// The defaults named in the text (600 frames, 60 fps, 540 by 960) are written by hand and must
// change together with those in LaunchOptions. The sim line describes a command that Parse does
// not know: it would answer "sim" with the unknown option error.
std::string CommandLine::HelpText() {
    return "Velmora Farm " VELMORA_VERSION
           " - an idle farming game\n"
           "\n"
           "usage: velmora [options]\n"
           "       velmora sim [--hours H] [--strategy S] [--seed S] [--out DIR]"
           " (see velmora sim --help)\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          run without a window, then save and exit\n"
           "  --frames N          headless: frames to run (default 600)\n"
           "  --fps F             headless: frames per second of game time (default 60)\n"
           "  --fps-cap N         window: at most N frames per second (e.g. 30 to save power)\n"
           "  --frame-stats S     window: log the frame rate and CPU time per frame every S s\n"
           "  --seed S            seed the game's random source (runs repeat exactly)\n"
           "  --data-dir DIR      keep the save in DIR (default $XDG_DATA_HOME/velmora)\n"
           "  --screenshot PATH   headless: save the last frame as a PNG picture\n"
           "  --script FILE       play the commands of FILE (see README); the window closes\n"
           "                      when they are done\n"
           "  --keep-open         the window stays open for play once the script is done\n"
           "  --font PATH         use this font file for all texts\n"
           "  --language L        the game's texts in Chinese (default) or English\n"
           "  --show-fps          show the frame rate (the F key switches it)\n"
           "  --ads SETTINGS      how the ad network behaves: fill=0.8,latency=2,fail-show=0.1\n"
           "                      (also fail-render, video, skip, close, seed), or a file of them\n"
           "  --width W           window width in pixels (default 540)\n"
           "  --height H          window height in pixels (default 960)\n"
           "  --online-config-url URL  fetch the online settings from this https address\n"
           "  --ca-file PATH      trust the certificates in PATH (PEM) instead of the system's\n"
           "  --export-save FILE  write the whole save as one text to FILE (to carry it to\n"
           "                      another device), then exit\n"
           "  --import-save FILE  replace the save with the one in FILE (the save before is\n"
           "                      kept as save.db.before-import), then exit\n";
}
