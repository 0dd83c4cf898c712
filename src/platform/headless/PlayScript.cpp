#include "platform/headless/PlayScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/ads/HouseAdNetwork.h"

namespace {

// Longest game-time wait or drag one command may ask for, and the largest clock jump (ten
// years): beyond these a number is a typo, not a test.
constexpr double MaxWaitSeconds = 24.0 * 3600.0;
constexpr double MaxDragSeconds = 600.0;
constexpr double MaxClockSeconds = 10.0 * 366.0 * 24.0 * 3600.0;
constexpr long long MaxFrames = 10'000'000;

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ToDouble(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && (word.front() == '-' || word.front() == '+'))
            return false;  // one sign only: "+-60" is a typo, not -60
    }
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// A screen coordinate: a number that fits a float (beyond that the cast is undefined).
bool ToCoordinate(std::string_view word, double& out) {
    return ToDouble(word, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

bool ToFrames(std::string_view word, int& out) {
    long long n = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, n);
    if (word.empty() || ec != std::errc() || ptr != end || n < 0 || n > MaxFrames)
        return false;
    out = static_cast<int>(n);
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The text of a net answer or failure: the rest of the line, with \n, \r, \t, \\ and \xHH
// for what a line cannot hold (line ends, a trailing space, bytes that are not UTF-8).
std::string Unescape(std::string_view text, std::string& out) {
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
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n' || next == 'r' || next == 't' || next == '\\') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 &&
                   hex(text[i + 3]) >= 0) {
            out += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
            i += 3;
        } else {
            return "bad escape at '" + std::string(text.substr(i, 4)) +
                   "' (\\n \\r \\t \\\\ \\xHH)";
        }
    }
    return {};
}

// net answer TEXT | net fail TEXT | net silent
std::string ParseNet(std::string_view line, const std::vector<std::string_view>& w,
                     ScriptCommand& c) {
    using R = ScriptCommand::NetReply;
    const char* usage = "net wants answer TEXT, fail TEXT or silent";
    if (w.size() < 2) {
        return usage;
    }
    if (w[1] == "silent") {
        c.net = R::Silent;
        return w.size() == 2 ? std::string() : "net silent takes nothing more";
    }
    if (w[1] != "answer" && w[1] != "fail") {
        return usage;
    }
    c.net = w[1] == "answer" ? R::Answer : R::Fail;
    // The text starts after the one blank that follows the word; the rest is kept as it is.
    const std::size_t wordEnd = static_cast<std::size_t>(w[1].data() - line.data()) + w[1].size();
    const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : "";
    return Unescape(rest, c.text);
}

// Parses one non-empty, non-comment line; gives the complaint, empty when good.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
    const std::vector<std::string_view> w = Split(line);
    const std::string_view verb = w.front();
    const std::size_t args = w.size() - 1;
    auto points = [&](std::size_t count, const char* usage) -> std::string {
        double v[4] = {};
        if (args != count * 2)
            return std::string(verb) + " wants " + usage;
        for (std::size_t i = 0; i < count * 2; ++i) {
            if (!ToCoordinate(w[i + 1], v[i]))
                return "'" + std::string(w[i + 1]) + "' is not a number";
        }
        c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        return {};
    };
    auto seconds = [&](std::string_view word, double lo, double hi,
                       const char* what) -> std::string {
        if (!ToDouble(word, c.seconds) || c.seconds < lo || c.seconds > hi) {
            std::ostringstream s;
            s << what << " wants seconds from " << lo << " to " << hi << ", got '" << word << "'";
            return s.str();
        }
        return {};
    };

    using K = ScriptCommand::Kind;
    if (verb == "frames") {
        c.kind = K::Frames;
        if (args != 1 || !ToFrames(w[1], c.frames))
            return "frames wants a whole number N from 0";
        return {};
    }
    if (verb == "wait") {
        c.kind = K::Wait;
        if (args != 1)
            return "wait wants SECONDS";
        return seconds(w[1], 0.0, MaxWaitSeconds, "wait");
    }
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
        c.kind = verb == "tap"    ? K::Tap
                 : verb == "down" ? K::Down
                 : verb == "move" ? K::Move
                                  : K::Up;
        return points(1, "X Y");
    }
    if (verb == "drag") {
        c.kind = K::Drag;
        if (args != 5)
            return "drag wants X1 Y1 X2 Y2 SECONDS";
        double v[4] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!ToCoordinate(w[i + 1], v[i]))
                return "'" + std::string(w[i + 1]) + "' is not a number";
        }
        c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        return seconds(w[5], 0.0, MaxDragSeconds, "drag");
    }
    if (verb == "key") {
        c.kind = K::Key;
        if (args != 1)
            return "key wants one key NAME (Space, Escape, M ...)";
        c.text = std::string(w[1]);
        return {};
    }
    if (verb == "clock") {
        c.kind = K::Clock;
        if (args != 1 || (w[1].front() != '+' && w[1].front() != '-')) {
            return "clock wants +SECONDS or -SECONDS";
        }
        return seconds(w[1], -MaxClockSeconds, MaxClockSeconds, "clock");
    }
    if (verb == "screenshot") {
        c.kind = K::Screenshot;
        if (args == 0)
            return "screenshot wants a PATH";
        // The path is the rest of the line, so it may hold spaces.
        c.text = std::string(Trim(Trim(line).substr(verb.size())));
        return {};
    }
    if (verb == "net") {
        c.kind = K::Net;
        return ParseNet(line, w, c);
    }
    if (verb == "ad") {
        c.kind = K::Ad;
        c.text = std::string(Trim(Trim(line).substr(verb.size())));
        std::string complaint;
        return HouseAdNetwork::CheckCommand(c.text, complaint) ? std::string() : complaint;
    }
    return "unknown command '" + std::string(verb) + "'";
}

}  // namespace

PlayScript::Result PlayScript::Parse(std::string_view text) {
    Result result;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        ScriptCommand c;
        c.line = number;
        if (std::string complaint = ParseLine(line, c); !complaint.empty()) {
            result.commands.clear();
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + complaint + " (got '" +
                           std::string(line) + "')";
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

PlayScript::Result PlayScript::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Result result;
        result.errorLine = -1;
        result.error = "cannot read the script '" + path + "'";
        return result;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return Parse(all.str());
}
