/*
 * Builds the commands a play script can use and the table that finds them by name. Each builder
 * pairs a reading function, which checks a line's words and stores them in the ScriptCommand, with
 * a playing function, which acts on those stored fields alone; both answer with an empty string
 * for success and a message otherwise. Pointer and key commands queue events into Input and then
 * step the host, because a queued event takes effect only in the next frame. Checks on the screen
 * go through UIQuery and checks on the save through PlayerPrefs. The table lives in one Registry,
 * shared by lookup, adding and removing.
 */
#include "platform/headless/ScriptVerbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/ScriptHost.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveKeyList.h"
#include "platform/store/SettingsStore.h"

namespace {

// A bound as a person reads it: 316224000, 0.5 (never 3.16224e+08).
std::string Plain(double v) {
    // 64 characters are ample for the bounds used here, but a huge double in fixed form can need
    // over 300 digits; to_chars then reports an error and to_string takes over.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

// Longest game-time wait or drag one command may ask for, and the largest clock jump (ten
// years): beyond these a number is a typo, not a test.
constexpr double MaxWaitSeconds = 24.0 * 3600.0;
// Also keeps the move count of a drag small: 600 s at 60 frames a second is 36000 moves.
constexpr double MaxDragSeconds = 600.0;
// Counts 366 days to each year, so ten real years fit whatever leap days they hold: 3660 days are
// 316224000 s.
constexpr double MaxClockSeconds = 10.0 * 366.0 * 24.0 * 3600.0;
// Well inside the range of int, which is what lets ToFrames narrow its long long without loss.
constexpr long long MaxFrames = 10'000'000;

// A wait ends when game time has moved on by its seconds; if game time stands (time scale 0)
// it gives up after this many times its length in real time, so a script cannot hang.
constexpr double WaitRealTimeFactor = 1000.0;

// The game was asked to quit (a `quit` line, a quit signal): commands that run many frames
// stop there, and the script ends after the command.
bool Quitting() {
    // Without a current engine there is nothing to quit, so the loops that ask simply run to their
    // end.
    const Engine* engine = Engine::Current();
    return engine != nullptr && engine->quitRequested();
}

// A screen coordinate: a number that fits a float (beyond that the cast is undefined).
bool ToCoordinate(std::string_view word, double& out) {
    // Number has already refused infinities and NaN; the second test catches finite doubles such
    // as 1e39 that a float cannot hold.
    return ScriptVerbs::Number(word, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// Reads a whole frame count from 0 to MaxFrames and leaves `out` untouched on failure.
bool ToFrames(std::string_view word, int& out) {
    long long n = 0;
    const char* end = word.data() + word.size();
    // from_chars takes a minus sign but no plus, so "+5" fails here, while "-1" parses and falls
    // to the range test. Requiring ptr to reach the end refuses "12x" and "1.5", which would
    // otherwise read as 12 and 1.
    auto [ptr, ec] = std::from_chars(word.data(), end, n);
    if (word.empty() || ec != std::errc() || ptr != end || n < 0 || n > MaxFrames)
        return false;
    out = static_cast<int>(n);
    return true;
}

// Reads `count` points (X Y each) from the words starting at `first` into from (and to).
std::string Points(ScriptCommand& c, std::size_t first, std::size_t count) {
    // Room for two points, all zero at first: with a count of 1 the last two stay 0 and `to`
    // becomes (0, 0). The caller must have checked that `first + count * 2` words exist, since
    // they are indexed unchecked.
    double v[4] = {};
    for (std::size_t i = 0; i < count * 2; ++i) {
        if (!ToCoordinate(c.words[first + i], v[i]))
            return "'" + c.words[first + i] + "' is not a number";
    }
    // Both points are written only after every word has parsed, so a bad number leaves the
    // command's points as they were.
    c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
    c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
    return {};
}

// "tap @NAME: " in front of what went wrong with a named target.
std::string Named(const ScriptCommand& c, const std::string& why) {
    // Speaks of the first target only; drag words the message for its second target itself.
    return c.verb + " @" + c.target + ": " + why;
}

void Pointer(PointerEvent::Kind kind, glm::vec2 screen) {
    // Only queues the event. The caller has to step the host before the game sees it.
    Input::QueuePointer({kind, 0, screen});
}

// Where a pointer command goes on screen: its point, or its element's centre (an element a
// press must reach when `press`, one that is shown otherwise). Empty `why` when found.
glm::vec2 Where(const std::string& target, glm::vec2 point, bool press, std::string& why) {
    // An empty target is the sign that the script gave coordinates. Those are canvas points and
    // need mapping, whereas a found element already carries its position in screen pixels.
    if (target.empty()) {
        return UIQuery::ToScreen(point);
    }
    const UIQuery::Lookup found = press ? UIQuery::FindTappable(target) : UIQuery::Find(target);
    if (!found) {
        why = found.error;
        // This zero point is only a filler: callers must look at `why` before using the result.
        // `why` is not cleared on success, so it has to be empty on entry.
        return {};
    }
    return found->screen;
}

// Turns \n into a line break and \\ into a backslash.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Any other backslash stays as written, including one at the end of the text. Skipping
        // both characters of a pair matters: in `\\n` the two backslashes become one and the n
        // stays a letter, not a line break.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The reverse of Unescape, so a message shows a text on one line and in the form a script would
// write it.
std::string Escape(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\\') {
            out += "\\\\";
        } else {
            out += ch;
        }
    }
    return out;
}

// --- the game's verbs ------------------------------------------------------------------------

ScriptVerb Frames() {
    return {"frames",
            [](ScriptCommand& c) -> std::string {
                // The size test must come first, since words[0] does not exist for a bare
                // "frames".
                if (c.words.size() != 1 || !ToFrames(c.words[0], c.frames))
                    return "frames wants a whole number N from 0";
                return {};
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                // The quit test runs before each step, so a quit raised in one frame prevents the
                // next. A count of 0 runs nothing.
                for (int i = 0; i < c.frames && !Quitting(); ++i)
                    host.Step();
                return {};
            }};
}

ScriptVerb Wait() {
    return {"wait",
            [](ScriptCommand& c) -> std::string {
                if (c.words.size() != 1)
                    return "wait wants SECONDS";
                return ScriptVerbs::Seconds(c.words[0], 0.0, MaxWaitSeconds, "wait", c.seconds);
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                // Used only for the real-time limit below; a host that reports no usable frame
                // length is taken to run at 60 frames a second.
                const double step = host.frameSeconds() > 0.0 ? host.frameSeconds() : 1.0 / 60.0;
                const double until = Time::timeAsDouble() + c.seconds;
                const double realStart = Time::unscaledTimeAsDouble();
                // At least one frame's length is used, so a tiny wait still gets a fair limit:
                // `wait 2` may take 2000 s of unscaled time, and `wait 0.001` at 60 frames a
                // second about 16.7 s.
                const double realLimit = std::max(c.seconds, step) * WaitRealTimeFactor;
                // The small tolerance absorbs rounding from summing many frame times; without it a
                // sum just short of the goal would cost an extra frame. `wait 0` is over at once
                // and steps no frame.
                while (Time::timeAsDouble() < until - 1e-9 && !Quitting()) {
                    if (Time::unscaledTimeAsDouble() - realStart > realLimit) {
                        return "game time does not move (time scale 0?)";
                    }
                    host.Step();
                }
                return {};
            }};
}

// tap, down, move, up: X Y or @NAME.
ScriptVerb PointerVerb(const char* name) {
    // One builder serves four verbs: the functions capture nothing and tell them apart by the
    // command's own verb word.
    return {name,
            [](ScriptCommand& c) -> std::string {
                // A lone "@" gives an empty target, so it falls through to the word count test and
                // is refused there.
                if (c.words.size() == 1 && !(c.target = ScriptVerbs::Target(c.words[0])).empty())
                    return {};
                if (c.words.size() != 2)
                    return c.verb + " wants X Y or @NAME";
                return Points(c, 0, 1);
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                // A press must land on something that can take it, so tap and down look for a
                // tappable element; move and up only need one that is shown.
                const bool press = c.verb == "tap" || c.verb == "down";
                std::string why;
                const glm::vec2 at = Where(c.target, c.from, press, why);
                if (!why.empty())
                    return Named(c, why);
                using P = PointerEvent::Kind;
                if (c.verb == "tap") {
                    // Press and release go into separate frames, so the game gets one whole frame
                    // with the pointer down. A tap therefore costs two frames, and down, move and
                    // up cost one each.
                    Pointer(P::Down, at);
                    host.Step();
                    Pointer(P::Up, at);
                } else {
                    Pointer(c.verb == "down" ? P::Down : c.verb == "move" ? P::Move : P::Up, at);
                }
                host.Step();
                return {};
            }};
}

ScriptVerb Drag() {
    return {"drag",
            [](ScriptCommand& c) -> std::string {
                // The word count picks the form: three words mean two named ends, five mean two
                // points. The forms cannot be mixed, so "@A 500 900 1" with its four words is
                // refused.
                if (c.words.size() == 3) {
                    c.target = ScriptVerbs::Target(c.words[0]);
                    c.target2 = ScriptVerbs::Target(c.words[1]);
                    if (c.target.empty() || c.target2.empty())
                        return "drag wants X1 Y1 X2 Y2 SECONDS or @FROM @TO SECONDS";
                    return ScriptVerbs::Seconds(c.words[2], 0.0, MaxDragSeconds, "drag", c.seconds);
                }
                if (c.words.size() != 5)
                    return "drag wants X1 Y1 X2 Y2 SECONDS or @FROM @TO SECONDS";
                if (std::string bad = Points(c, 0, 2); !bad.empty())
                    return bad;
                return ScriptVerbs::Seconds(c.words[4], 0.0, MaxDragSeconds, "drag", c.seconds);
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                std::string why;
                // Both ends are looked up before the press. A missing end therefore fails with
                // nothing queued, and the drag heads for where the second element stood at the
                // start, even if it moves meanwhile.
                const glm::vec2 from = Where(c.target, c.from, true, why);
                if (!why.empty())
                    return Named(c, why);
                const glm::vec2 to = Where(c.target2, c.to, false, why);
                if (!why.empty())
                    return "drag @" + c.target2 + ": " + why;
                const double step = host.frameSeconds() > 0.0 ? host.frameSeconds() : 1.0 / 60.0;
                // One move per frame, and at least one so that a drag of 0 s still travels: 0.5 s
                // at 60 frames a second gives 30 moves, or 32 frames with the press and the
                // release.
                const int moves = std::max(1, static_cast<int>(std::lround(c.seconds / step)));
                Pointer(PointerEvent::Kind::Down, from);
                host.Step();
                for (int i = 1; i <= moves && !Quitting(); ++i) {
                    // Counting from 1 skips a useless move at the start point and makes t exactly
                    // 1 on the last move.
                    const float t = static_cast<float>(i) / static_cast<float>(moves);
                    Pointer(PointerEvent::Kind::Move, from + (to - from) * t);
                    host.Step();
                }
                // Sent even when a quit cut the moves short, so the pointer is not left pressed.
                Pointer(PointerEvent::Kind::Up, to);
                host.Step();
                return {};
            }};
}

ScriptVerb Key() {
    return {"key",
            [](ScriptCommand& c) -> std::string {
                if (c.words.size() != 1)
                    return "key wants one key NAME (Space, Escape, M ...)";
                // The name is checked while the line is read, so a misspelt key is reported as a
                // bad line and not halfway through play.
                c.text = c.words[0];
                if (!Input::IsKeyName(c.text))
                    return "the keyboard has no key '" + c.text +
                           "' (Space, Escape, Return, A, 7, F1 ...)";
                return {};
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                // Press and release each get their own frame, as in a tap, so the key is held for
                // one full frame.
                Input::QueueKey(c.text, true);
                host.Step();
                Input::QueueKey(c.text, false);
                host.Step();
                return {};
            }};
}

ScriptVerb ClockVerb() {
    return {"clock",
            [](ScriptCommand& c) -> std::string {
                // The sign is compulsory because the number is a shift and not a time to set;
                // "clock 60" is refused. Number then drops the plus, so "+60" reads as 60.
                if (c.words.size() != 1 || (c.words[0].front() != '+' && c.words[0].front() != '-'))
                    return "clock wants +SECONDS or -SECONDS";
                return ScriptVerbs::Seconds(c.words[0], -MaxClockSeconds, MaxClockSeconds, "clock",
                                            c.seconds);
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                // No frame is stepped here: the game first runs under the shifted clock in the
                // next command that steps.
                host.ShiftClock(c.seconds);
                return {};
            }};
}

ScriptVerb ScreenshotVerb() {
    return {"screenshot",
            [](ScriptCommand& c) -> std::string {
                if (c.rest.empty())
                    return "screenshot wants a PATH";
                c.text = c.rest;  // the rest of the line, so the path may hold spaces
                return {};
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                std::string why;
                if (!host.Screenshot(c.text, why))
                    return "screenshot " + c.text + ": " + why;
                return {};
            }};
}

// A saved value as text, for messages: 12 (int), 0.02 (float), '2500' (text).
std::string Describe(const SettingsStore::SavedValue& v) {
    // Each kind is listed and there is no default, so a compiler that checks enum switches can
    // point here when a kind is added.
    switch (v.kind) {
        case SettingsStore::SavedValue::Kind::Int:
            return v.text + " (int)";
        case SettingsStore::SavedValue::Kind::Float:
            return v.text + " (float)";
        case SettingsStore::SavedValue::Kind::Text:
            return "'" + v.text + "' (text)";
        case SettingsStore::SavedValue::Kind::Unreadable:
            break;
    }
    return "'" + v.text + "' (unreadable)";
}

// Compares by the kind that was saved, not by how the script wrote the value: numbers match as
// numbers, the rest character by character.
bool SameValue(const SettingsStore::SavedValue& v, const std::string& expected) {
    const char* end = expected.data() + expected.size();
    switch (v.kind) {
        case SettingsStore::SavedValue::Kind::Int: {
            long long n = 0;
            // The whole text must be an integer: "007" matches a saved 7, while "7.0" and "+7" do
            // not.
            auto [ptr, ec] = std::from_chars(expected.data(), end, n);
            return ec == std::errc() && ptr == end && n == v.intValue;
        }
        case SettingsStore::SavedValue::Kind::Float: {
            // The figure as the game would store it: "0.02" is the float nearest to 0.02.
            float f = 0.0f;
            // Parsed straight to float. Read as a double, 0.02 would differ from the stored float
            // and the comparison would fail.
            auto [ptr, ec] = std::from_chars(expected.data(), end, f);
            return ec == std::errc() && ptr == end && f == v.floatValue;
        }
        case SettingsStore::SavedValue::Kind::Text:
        case SettingsStore::SavedValue::Kind::Unreadable:
            break;
    }
    // An unreadable value is compared by its raw text too.
    return v.text == expected;
}

// What the game reads for a key that is not in the save: its listed default, if it has one.
std::optional<SettingsStore::SavedValue> ListedDefault(std::string_view key) {
    const SaveKeyList* keys = PlayerPrefs::Keys();
    const SaveKeyList::Key* entry = keys != nullptr ? keys->Find(key) : nullptr;
    // Having no key list, no such key or no default all end the same way: there is nothing to
    // compare with.
    if (entry == nullptr || !entry->hasDefault) {
        return std::nullopt;
    }
    // Built to look like a saved value so that SameValue and Describe can take it. For numbers
    // SameValue uses the typed field and Describe the text, so both must be filled.
    SettingsStore::SavedValue value;
    switch (entry->kind) {
        case SaveKeyList::Kind::Int:
            value.kind = SettingsStore::SavedValue::Kind::Int;
            value.intValue = entry->intDefault;
            value.text = std::to_string(entry->intDefault);
            break;
        case SaveKeyList::Kind::Float: {
            value.kind = SettingsStore::SavedValue::Kind::Float;
            value.floatValue = entry->floatDefault;
            char text[32];
            // Without a format to_chars writes the shortest text that reads back as the same
            // float, such as 0.02; that always fits in 32 characters, so the error code needs no
            // check.
            const auto written = std::to_chars(text, text + sizeof text, entry->floatDefault);
            value.text.assign(text, written.ptr);
            break;
        }
        case SaveKeyList::Kind::Text:
            value.kind = SettingsStore::SavedValue::Kind::Text;
            value.text = entry->textDefault;
            break;
    }
    return value;
}

std::string ExpectPref(const ScriptCommand& c) {
    // What is saved decides first. The listed default is consulted only when the key is absent, so
    // a wrong saved value fails even if the default would match.
    std::optional<SettingsStore::SavedValue> saved = PlayerPrefs::Current().Peek(c.key);
    const std::string head = "expect pref " + c.key + " " + c.text + ": ";
    if (saved) {
        return SameValue(*saved, c.text) ? std::string() : head + "saved is " + Describe(*saved);
    }
    // The save holds only what differs from a fresh game: a missing key reads as its default.
    const std::optional<SettingsStore::SavedValue> fallback = ListedDefault(c.key);
    if (!fallback) {
        return head + "nothing is saved under " + c.key + " (the game reads its default)";
    }
    if (!SameValue(*fallback, c.text)) {
        return head + "nothing is saved, so it reads as its default " + Describe(*fallback);
    }
    return {};
}

std::string ExpectElement(const ScriptCommand& c) {
    const std::string head = "expect @" + c.target + " " + c.check + ": ";
    // Handled before Find, which fails for an element that is not shown and so would turn the
    // wanted result into an error.
    if (c.check == "hidden") {
        std::string why;
        return UIQuery::IsHidden(c.target, &why) ? std::string() : head + why;
    }
    const UIQuery::Lookup found = UIQuery::Find(c.target);
    if (c.check == "active") {
        return found ? std::string() : head + found.error;
    }
    const std::string wanted = "expect @" + c.target + " text '" + Escape(c.text) + "': ";
    if (!found) {
        return wanted + found.error;
    }
    // Showing no text is reported apart from showing the wrong text, and must be ruled out before
    // the text is read below.
    if (!found->text) {
        return wanted + found->path + " shows no text";
    }
    // The match is exact, including case, spaces and line breaks.
    if (*found->text != c.text) {
        return wanted + "found '" + Escape(*found->text) + "'";
    }
    return {};
}

ScriptVerb Expect() {
    return {"expect",
            [](ScriptCommand& c) -> std::string {
                const char* usage =
                    "expect wants @NAME text TEXT, @NAME active, @NAME hidden or pref KEY VALUE";
                // Tried first because its first word has no @ and would be refused as a target
                // below.
                if (c.words.size() >= 3 && c.words[0] == "pref") {
                    c.check = "pref";
                    c.key = c.words[1];
                    // Taken from the raw line so that inner spaces survive: "pref name A  B"
                    // expects "A  B". No escapes are decoded here, unlike for `text`.
                    c.text = ScriptVerbs::After(c.rest, 2);
                    return {};
                }
                if (c.words.size() < 2 || (c.target = ScriptVerbs::Target(c.words[0])).empty())
                    return usage;
                c.check = c.words[1];
                if (c.check == "text" && c.words.size() >= 3) {
                    c.text = Unescape(ScriptVerbs::After(c.rest, 2));
                    return {};
                }
                // Nothing may follow these two checks. Any other word, even "@NAME pref", ends in
                // the usage message, so a check of "pref" at play time always comes with a key.
                if ((c.check == "active" || c.check == "hidden") && c.words.size() == 2)
                    return {};
                return usage;
            },
            [](const ScriptCommand& c, ScriptHost&) -> std::string {
                return c.check == "pref" ? ExpectPref(c) : ExpectElement(c);
            }};
}

ScriptVerb DumpUi() {
    return {"dump-ui",
            [](ScriptCommand& c) -> std::string {
                c.text = c.rest;  // optional: stdout without a path
                return {};
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                const std::string lines = UIQuery::DumpJsonLines();
                if (c.text.empty()) {
                    host.Print(lines);
                    return {};
                }
                // Binary mode keeps the line ends as they were made, and an existing file is
                // replaced.
                std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
                out << lines;
                // Buffered output may fail only when it reaches the disk; flushing first lets the
                // test below see that, as well as a file that did not open.
                out.flush();
                if (!out)
                    return "dump-ui " + c.text + ": cannot write the file";
                return {};
            }};
}

ScriptVerb Quit() {
    return {"quit",
            [](ScriptCommand& c) -> std::string {
                return c.words.empty() ? std::string() : "quit wants nothing after it";
            },
            [](const ScriptCommand&, ScriptHost& host) -> std::string {
                // The request only sets the wish to quit. ScriptPlayer::Play sees it after this
                // command and skips the rest of the script.
                if (Engine* engine = Engine::Current())
                    engine->RequestQuit();
                host.Step();  // the window notices it in this frame and closes
                return {};
            }};
}

// The text of a net answer or failure: the rest of the line, with \n, \r, \t, \\ and \xHH
// for what a line cannot hold (line ends, a trailing space, bytes that are not UTF-8).
std::string UnescapeReply(std::string_view text, std::string& out) {
    // Gives a digit's value from 0 to 15, or -1 for any other character.
    auto hex = [](char c) -> int {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has no next character; the zero put in its place matches no
        // escape and so leads to the error below.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n' || next == 'r' || next == 't' || next == '\\') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            // The bound makes sure both digits exist before they are read. `\x41` gives 4 * 16 + 1
            // = 65, the letter A, and two digits reach at most 255, one byte.
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 &&
                   hex(text[i + 3]) >= 0) {
            out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
            // Skips the x and both digits; the loop's own step then moves past the last of them.
            i += 3;
        } else {
            // Stricter than Unescape: an unknown escape is an error, quoted with up to four
            // characters from the backslash on. `out` then holds the part decoded so far and is
            // not to be used.
            return "bad escape at '" + std::string(text.substr(i, 4)) +
                   "' (\\n \\r \\t \\\\ \\xHH)";
        }
    }
    return {};
}

// net answer TEXT | net fail TEXT | net silent: how web requests are answered from now on.
ScriptVerb Net() {
    return {"net",
            [](ScriptCommand& c) -> std::string {
                using R = ScriptCommand::NetReply;
                const char* usage = "net wants answer TEXT, fail TEXT or silent";
                if (c.words.empty())
                    return usage;
                const std::string& how = c.words[0];
                // Answered apart from the others because silence carries no text; extra words are
                // refused, not ignored.
                if (how == "silent") {
                    c.net = R::Silent;
                    return c.words.size() == 1 ? std::string() : "net silent takes nothing more";
                }
                if (how != "answer" && how != "fail")
                    return usage;
                c.net = how == "answer" ? R::Answer : R::Fail;
                // The text starts after the one blank that follows the word; the rest is kept
                // as it is.
                const std::string_view rest(c.rest);
                // Only one blank is dropped, so "answer  hi" with two keeps a leading space. A
                // bare "answer" has nothing after the word and gives an empty text, which is
                // allowed.
                return UnescapeReply(
                    how.size() < rest.size() ? rest.substr(how.size() + 1) : std::string_view(),
                    c.text);
            },
            [](const ScriptCommand& c, ScriptHost& host) -> std::string {
                using R = ScriptCommand::NetReply;
                // No frame is stepped: the reply is only handed to the host.
                host.SetWebReply(c.net == R::Answer ? ScriptedWeb::Reply::Answer(c.text)
                                 : c.net == R::Fail ? ScriptedWeb::Reply::Fail(c.text)
                                                    : ScriptedWeb::Reply::Silent());
                return {};
            }};
}

// ad WORDS: what a player does with the house ad on screen, or its settings.
ScriptVerb Ad() {
    return {"ad",
            [](ScriptCommand& c) -> std::string {
                c.text = c.rest;
                std::string complaint;
                // The words are checked while the line is read, so a malformed command stops the
                // script before it plays; running them later can still fail because of the state
                // at that moment.
                return HouseAdNetwork::CheckCommand(c.text, complaint) ? std::string() : complaint;
            },
            [](const ScriptCommand& c, ScriptHost&) -> std::string {
                std::string why;
                if (!HouseAdNetwork::Instance().RunCommand(c.text, why))
                    return "ad " + c.text + ": " + why;
                return {};
            }};
}

// The game's verbs, then those added at run time (by name; an added one wins).
struct Registry {
    // std::less<> lets both maps be searched with a string_view without building a string for each
    // lookup.
    std::map<std::string, ScriptVerb, std::less<>> own;
    std::map<std::string, ScriptVerb, std::less<>> added;

    Registry() {
        for (ScriptVerb v : {Frames(), Wait(), PointerVerb("tap"), PointerVerb("down"),
                             PointerVerb("move"), PointerVerb("up"), Drag(), Key(), ClockVerb(),
                             ScreenshotVerb(), Expect(), DumpUi(), Quit(), Net(), Ad()}) {
            // The key is copied out first because the verb itself is moved into the map in the
            // same call. With emplace the first verb of a name stays if a name were listed twice.
            std::string name = v.name;
            own.emplace(std::move(name), std::move(v));
        }
    }
};

Registry& Verbs() {
    // Built on first use, so verbs can be added even while other static objects are still being
    // set up.
    static Registry registry;
    return registry;
}

}  // namespace

// Returns null for an unknown name. The pointer leads into the map and outlives the adding of
// other verbs, but removing the added verb it points to makes it dangle.
const ScriptVerb* ScriptVerbs::Find(std::string_view name) {
    Registry& r = Verbs();
    if (auto it = r.added.find(name); it != r.added.end())
        return &it->second;
    if (auto it = r.own.find(name); it != r.own.end())
        return &it->second;
    return nullptr;
}

void ScriptVerbs::Add(ScriptVerb verb) {
    std::string name = verb.name;
    // Adding the same name again replaces the earlier added verb. A built-in of that name is left
    // in its own map, merely hidden.
    Verbs().added.insert_or_assign(std::move(name), std::move(verb));
}

// Touches only added verbs: a built-in cannot be removed, and one that was hidden by an added verb
// is found again. An unknown name does nothing.
void ScriptVerbs::Remove(std::string_view name) {
    Registry& r = Verbs();
    if (auto it = r.added.find(name); it != r.added.end())
        r.added.erase(it);
}

bool ScriptVerbs::Number(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') {
        // from_chars does not accept a leading plus, so it is cut off by hand.
        word.remove_prefix(1);
        if (!word.empty() && (word.front() == '-' || word.front() == '+'))
            return false;  // one sign only: "+-60" is a typo, not -60
    }
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // from_chars also reads "inf" and "nan", hence the last test. A word with a tail, such as
    // "5s", fails because ptr stops early, yet `out` has been written by then; use it only when
    // the result is true.
    return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string ScriptVerbs::Seconds(std::string_view word, double lo, double hi, const char* what,
                                 double& out) {
    // Both bounds are allowed values. A refused word gives, for example, "wait wants seconds from
    // 0 to 86400, got '-1'"; `out` may have changed even then.
    if (!Number(word, out) || out < lo || out > hi) {
        return std::string(what) + " wants seconds from " + Plain(lo) + " to " + Plain(hi) +
               ", got '" + std::string(word) + "'";
    }
    return {};
}

std::string ScriptVerbs::Target(std::string_view word) {
    // Callers take an empty result to mean "not a target", so a lone "@" must give one too.
    if (word.size() < 2 || word.front() != '@')
        return {};
    return std::string(word.substr(1));
}

// Gives what follows the first `count` words, keeping the blanks inside it: with 2, "@Title text
// Hello  you " gives "Hello  you". If the line has no more words, the result is empty.
std::string ScriptVerbs::After(std::string_view rest, std::size_t count) {
    std::size_t i = 0;
    auto blank = [&](std::size_t at) { return rest[at] == ' ' || rest[at] == '\t'; };
    for (std::size_t n = 0; n < count; ++n) {
        while (i < rest.size() && blank(i))
            ++i;
        while (i < rest.size() && !blank(i))
            ++i;
    }
    while (i < rest.size() && blank(i))
        ++i;
    std::size_t end = rest.size();
    // Dropping '\r' as well keeps the line ends of a script with CRLF out of the expected text.
    while (end > i && (blank(end - 1) || rest[end - 1] == '\r'))
        --end;
    return std::string(rest.substr(i, end - i));
}
