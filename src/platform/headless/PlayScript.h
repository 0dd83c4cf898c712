#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

// One command of a play script (see README "Scripted play"): its verb and words as written,
// and what its verb read from them (ScriptVerbs says how each verb reads and plays).
struct ScriptCommand {
    std::string verb;                // the first word: "tap"
    int line = 0;                    // 1-based line of the script it came from
    std::vector<std::string> words;  // the words after the verb
    std::string rest;                // the line after the verb, trimmed (paths and texts keep
                                     // their spaces)

    int frames = 0;        // frames
    double seconds = 0;    // wait, drag (duration), clock (signed shift of the wall clock)
    glm::vec2 from{0.0f};  // reference-canvas point: tap, down, move, up, drag start
    glm::vec2 to{0.0f};    // drag end
    // Element paths without the @ (tap @NAME, drag @FROM @TO, expect @NAME ...); empty when the
    // command gives points.
    std::string target;
    std::string target2;
    std::string check;  // expect: "text", "active", "hidden" or "pref"
    std::string key;    // expect pref: the saved key
    std::string text;   // key name, screenshot or dump path, expected text or saved value,
                        // net answer body or error text, ad words
    enum class NetReply { Silent, Answer, Fail };
    NetReply net = NetReply::Silent;  // net: how the web answers from now on
};

// A parsed play script: one command a line, `# comment` and blank lines ignored. Parsing never
// throws; the first bad line is reported with its number and nothing of the script is kept.
class PlayScript {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        int errorLine = 0;  // 0 when the script is good
        std::string error;  // "line 3: tap wants X Y, got 'tap 5'"
        bool ok() const { return errorLine == 0; }
    };

    // The exit code of a run stopped by a bad script line.
    static constexpr int BadLineExitCode = 2;
    // The most a script file may hold: far more than any play-through, far less than what a
    // device such as /dev/zero would feed it.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    static Result Parse(std::string_view text);
    // Reads and parses a file; an unreadable file is an error on line 0 with errorLine -1.
    static Result ParseFile(const std::string& path);
};
