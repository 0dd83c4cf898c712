#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/HouseAdSettings.h"

// What the player (or a test) asked for on the command line.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;         // no window: run a fixed number of frames and exit
    int frames = 600;              // headless: frames to run
    double fps = 60.0;             // headless: frames per second of game time
    std::string dataDir;           // where the save lives; empty = the user's data directory
    std::optional<uint32_t> seed;  // engine random seed; none = from the clock
    std::string screenshot;        // headless: save the last frame as PNG here
    std::string script;            // scripted play, one command a line
    bool keepOpen = false;         // the window stays open once the script has played
    std::string font;              // a font file to use instead of the shipped one
    int fpsCap = 0;                // window: frames per second at most; 0 = the display's
    double frameStats = 0.0;       // window: log the frame rate and CPU this often (s); 0 = no
    std::string language;          // "Chinese" or "English"; empty = Chinese
    bool showFps = false;          // the frame-rate display from the start
    std::string onlineConfigUrl;   // fetch the online settings here (https) instead
    std::string caFile;            // trust these certificates (PEM) instead of the system's
    std::string exportSave;        // write the save as one text to this file, then exit
    std::string importSave;        // replace the save with the text in this file, then exit
    HouseAdSettings ads{};         // how our ad network behaves (--ads)
    int width = 540;               // window size in pixels
    int height = 960;
};

// Parses argv into LaunchOptions. A malformed command line gives an error text.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        std::string error;  // empty when the command line was good
    };

    static Result Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};
