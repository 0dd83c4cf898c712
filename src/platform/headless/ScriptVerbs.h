#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/PlayScript.h"

class ScriptHost;

// One kind of play-script command: its first word, how its line reads and what it does.
//   parse: reads the command's words (or its rest of line) into its fields; gives the
//          complaint ("tap wants X Y"), empty when the line is good. A bad line stops the
//          script before anything is played (exit code 2).
//   play:  plays it on the host; gives why it failed (exit code 1, the line number is put in
//          front), empty when it played.
struct ScriptVerb {
    std::string name;
    std::function<std::string(ScriptCommand&)> parse;
    std::function<std::string(const ScriptCommand&, ScriptHost&)> play;
};

// The verbs play scripts know. The game's own are listed in ScriptVerbs.cpp, each with its
// reading and its playing side by side; to add one, add an entry there (and a line to the
// README's table); net (the scripted web) and ad (the house ad network) are listed there too.
// A subsystem outside the engine layer adds its verbs at start with Add, where it is wired up,
// so this folder needs nothing of it.
class ScriptVerbs {
public:
    ScriptVerbs() = delete;

    // The verb of that name, or nullptr.
    static const ScriptVerb* Find(std::string_view name);
    // Adds a verb, or replaces the one of that name, for the rest of the process.
    static void Add(ScriptVerb verb);
    // Removes an added verb (tests); the game's own come back if one was replaced.
    static void Remove(std::string_view name);

    // Helpers for reading words.
    // A finite number ("+3600" allowed; one sign only).
    static bool Number(std::string_view word, double& out);
    // Seconds from lo to hi; the complaint "WHAT wants seconds from LO to HI, got 'W'" if not.
    static std::string Seconds(std::string_view word, double lo, double hi, const char* what,
                               double& out);
    // A @NAME or @Parent/NAME word: the path without the @, or empty when the word is none.
    static std::string Target(std::string_view word);
    // The rest of a line after its first `count` words, trimmed ("" when there is none).
    static std::string After(std::string_view rest, std::size_t count);
};
