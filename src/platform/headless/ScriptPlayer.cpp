#include "platform/headless/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/time/Time.h"

namespace {

void Pointer(PointerEvent::Kind kind, glm::vec2 canvasPoint) {
    Input::QueuePointer({kind, 0, ScriptPlayer::ToScreen(canvasPoint)});
}

// A wait ends when game time has moved on by its seconds; if game time stands (time scale 0)
// it gives up after this many times its length in real time, so a script cannot hang.
constexpr double WaitRealTimeFactor = 1000.0;

std::string Fail(const ScriptCommand& c, const std::string& why) {
    return "line " + std::to_string(c.line) + ": " + why;
}

}  // namespace

glm::vec2 ScriptPlayer::ToScreen(glm::vec2 p) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {p.x / ReferenceWidth * w, (ReferenceHeight - p.y) / ReferenceHeight * h};
}

ScriptPlayer::Outcome ScriptPlayer::PlayFile(const std::string& path, ScriptHost& host) {
    PlayScript::Result parsed = PlayScript::ParseFile(path);
    if (!parsed.ok()) {
        return {PlayScript::BadLineExitCode, path + ": " + parsed.error};
    }
    return Play(parsed.commands, host);
}

ScriptPlayer::Outcome ScriptPlayer::PlayText(const std::string& text, ScriptHost& host) {
    PlayScript::Result parsed = PlayScript::Parse(text);
    if (!parsed.ok()) {
        return {PlayScript::BadLineExitCode, parsed.error};
    }
    return Play(parsed.commands, host);
}

ScriptPlayer::Outcome ScriptPlayer::Play(const std::vector<ScriptCommand>& commands,
                                         ScriptHost& host) {
    using K = ScriptCommand::Kind;
    const double step = host.frameSeconds() > 0.0 ? host.frameSeconds() : 1.0 / 60.0;
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case K::Frames:
                for (int i = 0; i < c.frames; ++i)
                    host.Step();
                break;
            case K::Wait: {
                const double until = Time::timeAsDouble() + c.seconds;
                const double realStart = Time::unscaledTimeAsDouble();
                const double realLimit = std::max(c.seconds, step) * WaitRealTimeFactor;
                while (Time::timeAsDouble() < until - 1e-9) {
                    if (Time::unscaledTimeAsDouble() - realStart > realLimit) {
                        return {1, Fail(c, "game time does not move (time scale 0?)")};
                    }
                    host.Step();
                }
                break;
            }
            case K::Tap:
                Pointer(PointerEvent::Kind::Down, c.from);
                host.Step();
                Pointer(PointerEvent::Kind::Up, c.from);
                host.Step();
                break;
            case K::Down:
            case K::Move:
            case K::Up:
                Pointer(c.kind == K::Down   ? PointerEvent::Kind::Down
                        : c.kind == K::Move ? PointerEvent::Kind::Move
                                            : PointerEvent::Kind::Up,
                        c.from);
                host.Step();
                break;
            case K::Drag: {
                const int moves = std::max(1, static_cast<int>(std::lround(c.seconds / step)));
                Pointer(PointerEvent::Kind::Down, c.from);
                host.Step();
                for (int i = 1; i <= moves; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(moves);
                    Pointer(PointerEvent::Kind::Move, c.from + (c.to - c.from) * t);
                    host.Step();
                }
                Pointer(PointerEvent::Kind::Up, c.to);
                host.Step();
                break;
            }
            case K::Key:
                Input::QueueKey(c.text, true);
                host.Step();
                Input::QueueKey(c.text, false);
                host.Step();
                break;
            case K::Clock:
                host.ShiftClock(c.seconds);
                break;
            case K::Net: {
                using R = ScriptCommand::NetReply;
                host.SetWebReply(c.net == R::Answer ? ScriptedWeb::Reply::Answer(c.text)
                                 : c.net == R::Fail ? ScriptedWeb::Reply::Fail(c.text)
                                                    : ScriptedWeb::Reply::Silent());
                break;
            }
            case K::Ad: {
                std::string why;
                if (!HouseAdNetwork::Instance().RunCommand(c.text, why)) {
                    return {1, Fail(c, "ad " + c.text + ": " + why)};
                }
                break;
            }
            case K::Screenshot: {
                std::string why;
                if (!host.Screenshot(c.text, why)) {
                    return {1, Fail(c, "screenshot " + c.text + ": " + why)};
                }
                break;
            }
        }
    }
    return {};
}
