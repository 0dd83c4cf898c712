#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/headless/PlayScript.h"
#include "platform/headless/ScriptHost.h"

// Plays a script's commands on a host, in order (each verb's playing is in ScriptVerbs).
// Points are in the 1080 x 1920 reference canvas with the origin at the top left and y down
// (as in a screenshot scaled to that size); they are mapped to the screen's pixels (origin
// bottom left, y up) by Screen's size. @NAME targets are found with UIQuery. A script ends
// early when the game is asked to quit (the `quit` command).
class ScriptPlayer {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    struct Outcome {
        int exitCode = 0;   // 0 played through; 2 a bad line; 1 a command that failed
        std::string error;  // "line 7: ..." when not 0
    };

    // Parses the file and plays it; a bad line plays nothing and gives exit code 2.
    static Outcome PlayFile(const std::string& path, ScriptHost& host);
    static Outcome PlayText(const std::string& text, ScriptHost& host);
    static Outcome Play(const std::vector<ScriptCommand>& commands, ScriptHost& host);

    // A reference-canvas point in screen pixels of the current Screen size.
    static glm::vec2 ToScreen(glm::vec2 canvasPoint);
};
