#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

// One command of a play script (see README "Scripted play").
struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, Down, Move, Up, Drag, Key, Clock, Screenshot, Net, Ad };
    enum class NetReply { Silent, Answer, Fail };
    Kind kind = Kind::Frames;
    int line = 0;          // 1-based line of the script it came from
    int frames = 0;        // Frames
    double seconds = 0;    // Wait, Drag (duration), Clock (signed shift of the wall clock)
    glm::vec2 from{0.0f};  // reference-canvas point: Tap, Down, Move, Up, Drag start
    glm::vec2 to{0.0f};    // Drag end
    std::string text;      // Key name, Screenshot path, Net answer body or error text, Ad words
    NetReply net = NetReply::Silent;  // Net: how the web answers from now on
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

    static Result Parse(std::string_view text);
    // Reads and parses a file; an unreadable file is an error on line 0 with errorLine -1.
    static Result ParseFile(const std::string& path);
};
