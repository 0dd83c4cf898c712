// A small stand-in for libFuzzer's mutator, so the tests can run a fuzz entry on seeded
// mutations of its corpus in every build: byte flips, cut, repeated and swapped spans, and
// tokens of the target's dictionary (libFuzzer's -dict format) inserted or put in place of
// a span.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace FuzzMutate {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a corpus folder, in name order.
inline std::vector<std::string> Corpus(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> inputs;
    for (const auto& path : paths) {
        inputs.push_back(ReadAll(path));
    }
    return inputs;
}

// The tokens of a libFuzzer dictionary: one quoted token a line (optionally name=), with
// \\, \" and \xNN escapes; blank lines and # comments skipped.
inline std::vector<std::string> Dictionary(const std::filesystem::path& path) {
    std::vector<std::string> tokens;
    std::ifstream in(path);
    std::string line;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
    };
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) {
            continue;
        }
        std::string token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    token += static_cast<char>(hex(line[i + 2]) * 16 + hex(line[i + 3]));
                    i += 3;
                } else {
                    token += line[++i];
                }
            } else {
                token += line[i];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// One to four mutations of `input`.
inline std::string Mutate(std::string input, const std::vector<std::string>& tokens,
                          std::mt19937& rng) {
    auto below = [&rng](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const unsigned steps = 1 + rng() % 4;
    for (unsigned step = 0; step < steps; ++step) {
        const std::size_t at = below(input.size() + 1);
        const std::size_t span = std::min<std::size_t>(input.size() - at, 1 + below(16));
        switch (rng() % 6) {
            case 0:  // flip a byte
                if (at < input.size()) {
                    input[at] = static_cast<char>(input[at] ^ (1u << (rng() % 8)));
                }
                break;
            case 1:  // cut a span
                input.erase(at, span);
                break;
            case 2:  // repeat a span
                input.insert(at, input.substr(at, span));
                break;
            case 3:  // swap a span with another place's
                if (span > 0) {
                    const std::size_t other = below(input.size() - span + 1);
                    const std::string a = input.substr(at, span);
                    input.erase(at, span);
                    input.insert(std::min(other, input.size()), a);
                }
                break;
            default:  // a dictionary token inserted, or in place of a span
                if (!tokens.empty()) {
                    const std::string& token = tokens[below(tokens.size())];
                    if (rng() % 2 == 0) {
                        input.erase(at, span);
                    }
                    input.insert(at, token);
                }
                break;
        }
    }
    return input;
}

}  // namespace FuzzMutate
