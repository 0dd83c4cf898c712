/*
 * Turns KEY=VALUE text into ad settings, given inline or in a file. FromArgument picks the source,
 * Parse splits the text into items and Apply checks and stores one item. Parse and Apply work on a
 * copy and write it back only on success, so a bad item leaves the caller's settings as they were
 * and puts the reason in the error string.
 */
#include "platform/ads/HouseAdSettings.h"

#include <charconv>
#include <cmath>

#include "platform/engine/TextFile.h"

namespace {

// The messages in Apply spell this limit out as 600 and have to change with it.
constexpr double kMaxSeconds = 600.0;

// Carriage returns count as blanks, so files with Windows line ends read the same. The result is a
// view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole text must be the number, so "5s" fails because parsing stops before the end. The
// finite check is needed since from_chars accepts "nan", which would slip past both range
// comparisons. On failure the output is left alone.
bool Number(std::string_view text, double lo, double hi, double& out) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < lo ||
        value > hi) {
        return false;
    }
    out = value;
    return true;
}

bool Rate(std::string_view text, double& out) {
    if (text == "on") {
        out = 1.0;
        return true;
    }
    if (text == "off") {
        out = 0.0;
        return true;
    }
    return Number(text, 0.0, 1.0, out);
}

}  // namespace

bool HouseAdSettings::Apply(std::string_view key, std::string_view value, HouseAdSettings& out,
                            std::string& error) {
    key = Trim(key);
    value = Trim(value);
    HouseAdSettings next = out;
    bool good = false;
    const char* wants = "";
    if (key == "fill") {
        good = Rate(value, next.fillRate);
        wants = "a share from 0 to 1, on or off";
    } else if (key == "fail-show") {
        good = Rate(value, next.showFailRate);
        wants = "a share from 0 to 1, on or off";
    } else if (key == "fail-render") {
        good = Rate(value, next.renderFailRate);
        wants = "a share from 0 to 1, on or off";
    } else if (key == "latency") {
        // "never" keeps the stored seconds and only raises the flag; giving a number lowers it
        // again.
        if (value == "never") {
            next.neverAnswer = true;
            good = true;
        } else {
            good = Number(value, 0.0, kMaxSeconds, next.latencySeconds);
            next.neverAnswer = false;
        }
        wants = "seconds from 0 to 600, or never";
    } else if (key == "video") {
        good = Number(value, 1.0, kMaxSeconds, next.videoSeconds);
        wants = "seconds from 1 to 600";
    } else if (key == "skip") {
        good = Number(value, 0.0, kMaxSeconds, next.skipAfterSeconds);
        wants = "seconds from 0 to 600";
    } else if (key == "close") {
        good = Number(value, 0.0, kMaxSeconds, next.interstitialCloseSeconds);
        wants = "seconds from 0 to 600";
    } else if (key == "seed") {
        const char* end = value.data() + value.size();
        // A number too large for the seed sets the error code, and "12x" stops short of the end;
        // both are refused.
        auto [ptr, ec] = std::from_chars(value.data(), end, next.seed);
        good = !value.empty() && ec == std::errc() && ptr == end;
        wants = "a whole number from 0 to 4294967295";
    } else {
        error = "unknown ad setting '" + std::string(key) +
                "' (fill, latency, fail-show, fail-render, video, skip, close, seed)";
        return false;
    }
    if (!good) {
        error = "ad setting " + std::string(key) + " wants " + wants + ", got '" +
                std::string(value) + "'";
        return false;
    }
    out = next;
    return true;
}

// Starts from the settings passed in, so keys not named keep their values, and a key given twice
// takes the later one. For example, "fill=0.5, latency=2" gives two items, the second trimmed of
// its leading space.
bool HouseAdSettings::Parse(std::string_view text, HouseAdSettings& out, std::string& error) {
    HouseAdSettings next = out;
    std::size_t pos = 0;
    // The last item sets pos one past the size, which ends the loop. Empty text gives one empty
    // item, which is skipped, and succeeds.
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of(",\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view item = text.substr(pos, end - pos);
        pos = end + 1;
        if (const std::size_t hash = item.find('#'); hash != std::string_view::npos) {
            item = item.substr(0, hash);
        }
        item = Trim(item);
        if (item.empty()) {
            continue;
        }
        // Splits at the first equals sign; a further one stays in the value.
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = "ad setting '" + std::string(item) + "' wants KEY=VALUE";
            return false;
        }
        if (!Apply(item.substr(0, eq), item.substr(eq + 1), next, error)) {
            return false;
        }
    }
    out = next;
    return true;
}

bool HouseAdSettings::FromArgument(const std::string& argument, HouseAdSettings& out,
                                   std::string& error) {
    // An equals sign marks inline settings, so a file's path must not contain one.
    if (argument.find('=') != std::string::npos) {
        return Parse(argument, out, error);
    }
    const TextFile::Result file = TextFile::Read(argument, kMaxFileBytes, "the ad settings file");
    if (!file.ok) {
        error = file.error;
        return false;
    }
    if (!Parse(file.text, out, error)) {
        error = argument + ": " + error;
        return false;
    }
    return true;
}
