#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How our own ad network behaves: how often a load is filled, how long it takes to answer, how
// often a show or its rendering fails, and how long its ads run. Written as `key=value` items
// separated by commas or lines (`--ads fill=0.8,latency=2,fail-show=0.1`, or a file of them;
// `#` starts a comment):
//
//   fill=RATE          share of loads that get an ad, 0 to 1 (also on / off)       default 1
//   latency=SECONDS    real seconds before a load is answered, 0 to 600, or never  default 2
//   fail-show=RATE     share of shows that fail before anything appears             default 0
//   fail-render=RATE   share of shows whose ad cannot be drawn                      default 0
//   video=SECONDS      length of a reward video, 1 to 600                           default 15
//   skip=SECONDS       when a reward video's skip button appears                    default 5
//   close=SECONDS      when an interstitial's close button appears, 0 to 600        default 3
//   seed=N             the network's own random draws (fill and failures)           default 1
struct HouseAdSettings {
    double fillRate = 1.0;
    double latencySeconds = 2.0;
    bool neverAnswer = false;  // latency=never: a load is never answered
    double showFailRate = 0.0;
    double renderFailRate = 0.0;
    double videoSeconds = 15.0;
    double skipAfterSeconds = 5.0;
    double interstitialCloseSeconds = 3.0;
    std::uint32_t seed = 1;

    // Applies the items of `text` over `out`; false with the reason at the first bad item
    // (then `out` is unchanged).
    static bool Parse(std::string_view text, HouseAdSettings& out, std::string& error);
    // `argument` is either items (it holds a '=') or the path of a file of items, which may
    // hold at most kMaxFileBytes.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static bool FromArgument(const std::string& argument, HouseAdSettings& out, std::string& error);
    // One item, `key=value` (what a play script's `ad KEY VALUE` sets too).
    static bool Apply(std::string_view key, std::string_view value, HouseAdSettings& out,
                      std::string& error);
};
