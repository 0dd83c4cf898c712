#include "platform/headless/ScriptPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/ScriptVerbs.h"

glm::vec2 ScriptPlayer::ToScreen(glm::vec2 p) {
    return UIQuery::ToScreen(p);
}

// Errors quote the script's own lines and what the screen showed: they reach the terminal
// with their control bytes escaped, so an escape sequence in a script cannot act there.
ScriptPlayer::Outcome ScriptPlayer::PlayFile(const std::string& path, ScriptHost& host) {
    PlayScript::Result parsed = PlayScript::ParseFile(path);
    if (!parsed.ok()) {
        // A file that cannot be used names itself; a bad line is named with its file.
        return {PlayScript::BadLineExitCode,
                Log::Printable(parsed.errorLine < 0 ? parsed.error : path + ": " + parsed.error)};
    }
    Outcome outcome = Play(parsed.commands, host);
    if (outcome.exitCode != 0) {
        outcome.error = Log::Printable(path + ": " + outcome.error);
    }
    return outcome;
}

ScriptPlayer::Outcome ScriptPlayer::PlayText(const std::string& text, ScriptHost& host) {
    PlayScript::Result parsed = PlayScript::Parse(text);
    if (!parsed.ok()) {
        return {PlayScript::BadLineExitCode, Log::Printable(parsed.error)};
    }
    Outcome outcome = Play(parsed.commands, host);
    outcome.error = Log::Printable(outcome.error);
    return outcome;
}

ScriptPlayer::Outcome ScriptPlayer::Play(const std::vector<ScriptCommand>& commands,
                                         ScriptHost& host) {
    for (const ScriptCommand& c : commands) {
        // The verb is looked up again here, so one removed since parsing fails with exit code 1. A
        // verb without a play function does nothing and succeeds.
        const ScriptVerb* verb = ScriptVerbs::Find(c.verb);
        std::string why = verb == nullptr ? "unknown command '" + c.verb + "'"
                          : verb->play    ? verb->play(c, host)
                                          : std::string();
        if (!why.empty()) {
            return {1, "line " + std::to_string(c.line) + ": " + why};
        }
        // Tested after the command, so the remaining ones are skipped and the outcome is still 0.
        if (Engine* engine = Engine::Current(); engine != nullptr && engine->quitRequested()) {
            break;
        }
    }
    return {};
}
