// Fuzz target for play-script lines. Whatever the bytes, the parser answers without a crash:
// either commands, each from a line of the text in order and with numbers inside the limits
// of its command, or one complaint that names a line of the text and keeps nothing. A comment
// line in front moves every line number by one and changes nothing else; CR LF line ends read
// as LF. A script that parses and asks for a few seconds of play at most is then played on the
// farm headless (pictures and dumps are not written), so a line that parses but fails later is a
// finding.
//
// Built by scripts/fuzz with libFuzzer; the scene tests run the same entry on the seed corpus
// and on seeded mutations of it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFarm.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/PlayScript.h"
#include "platform/headless/ScriptPlayer.h"
#include "scene/FarmScene.h"

namespace PlayScriptFuzz {

using FuzzFarm::Require;

// Lines of the text as the parser counts them: runs between LFs.
inline int Lines(std::string_view text) {
    int lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

inline bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

inline bool Same(const ScriptCommand& a, const ScriptCommand& b, int lineShift) {
    return a.verb == b.verb && a.line + lineShift == b.line && a.words == b.words &&
           a.rest == b.rest && a.frames == b.frames && a.seconds == b.seconds && a.from == b.from &&
           a.to == b.to && a.target == b.target && a.target2 == b.target2 && a.check == b.check &&
           a.key == b.key && a.text == b.text && a.net == b.net;
}

inline void CheckResult(const PlayScript::Result& r, std::string_view text) {
    if (!r.ok()) {
        Require(r.commands.empty(), "a bad script keeps no commands");
        Require(r.errorLine >= 1 && r.errorLine <= Lines(text), "the complaint's line is in it");
        const std::string prefix = "line " + std::to_string(r.errorLine) + ": ";
        Require(r.error.compare(0, prefix.size(), prefix) == 0, "the complaint starts line N:");
        return;
    }
    Require(r.error.empty(), "a good script has no complaint");
    int last = 0;
    for (const ScriptCommand& c : r.commands) {
        Require(c.line > last && c.line <= Lines(text), "commands come from lines, in order");
        last = c.line;
        Require(std::isfinite(c.seconds) && Finite(c.from) && Finite(c.to), "numbers are finite");
        Require(!c.verb.empty() && c.verb.find_first_of(" \t\r\n") == std::string::npos,
                "a verb is one word");
        if (c.verb == "frames") {
            Require(c.frames >= 0 && c.frames <= 10'000'000, "frames within limits");
        } else if (c.verb == "wait") {
            Require(c.seconds >= 0 && c.seconds <= 24.0 * 3600.0, "a wait within a day");
        } else if (c.verb == "drag") {
            Require(c.seconds >= 0 && c.seconds <= 600.0, "a drag within ten minutes");
        } else if (c.verb == "clock") {
            Require(std::fabs(c.seconds) <= 10.0 * 366.0 * 24.0 * 3600.0,
                    "a clock jump within ten years");
        } else if (c.verb == "key" || c.verb == "screenshot") {
            Require(!c.text.empty(), "a key or a picture is named");
        }
    }
}

// Game seconds the script asks for, roughly (a tap is a couple of frames).
inline double PlayedSeconds(const std::vector<ScriptCommand>& commands) {
    double seconds = 0;
    for (const ScriptCommand& c : commands) {
        seconds += c.verb == "frames"                     ? c.frames / 60.0
                   : c.verb == "wait" || c.verb == "drag" ? c.seconds
                                                          : 2.0 / 60.0;
    }
    return seconds;
}

inline void Play(const std::vector<ScriptCommand>& commands) {
    static const FarmConfig config = FuzzFarm::Content();
    HeadlessRunner run;
    run.LoadScene("Farm", [](Scene& scene) { FarmScene::Build(scene, config); });
    HeadlessScriptHost host(run, [](const std::string& path, std::string& error) {
        (void)error;
        Require(!path.empty(), "a picture has a path");
        return true;  // nothing is written where a fuzzed line points
    });
    const ScriptPlayer::Outcome outcome = ScriptPlayer::Play(commands, host);
    Require(outcome.exitCode == 0 || outcome.exitCode == 1, "a parsed script plays or fails");
    Require((outcome.exitCode == 0) == outcome.error.empty(), "a failure says why");
}

}  // namespace PlayScriptFuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace PlayScriptFuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlayScript::Result result = PlayScript::Parse(text);
    CheckResult(result, text);

    const PlayScript::Result shifted = PlayScript::Parse("# a note\n" + text);
    Require(shifted.ok() == result.ok(), "a comment in front changes nothing");
    if (result.ok()) {
        Require(shifted.commands.size() == result.commands.size(), "the same commands");
        for (std::size_t i = 0; i < result.commands.size(); ++i) {
            Require(Same(result.commands[i], shifted.commands[i], 1), "one line further down");
        }
    } else {
        Require(shifted.errorLine == result.errorLine + 1, "the complaint one line down");
    }

    std::string crlf;
    for (const char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const PlayScript::Result windows = PlayScript::Parse(crlf);
    Require(windows.ok() == result.ok() && windows.errorLine == result.errorLine,
            "CR LF line ends read as LF");
    for (std::size_t i = 0; result.ok() && i < result.commands.size(); ++i) {
        Require(Same(result.commands[i], windows.commands[i], 0), "the same commands with CR LF");
    }

    // Files are written only where pictures go (the host here writes none) and by dump-ui.
    const bool writesFiles =
        std::any_of(result.commands.begin(), result.commands.end(),
                    [](const ScriptCommand& c) { return c.verb == "dump-ui"; });
    if (result.ok() && !writesFiles && PlayedSeconds(result.commands) <= 5.0) {
        Play(result.commands);
    }
    return 0;
}
