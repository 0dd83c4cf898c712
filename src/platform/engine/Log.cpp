/*
 * Writes log lines to stderr and hands them to registered sinks. Debug, Info and Error all funnel
 * into Write, which applies the console switch and minimum level to stderr only, so sinks receive
 * every level. The sink list, id counter and console settings share one state object. Printable
 * works apart from that state, turning arbitrary bytes into text that stays on one line.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct State {
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
};

State& state() {
    // Built on first use, so logging also works while other static objects are still being
    // initialised.
    static State s;
    return s;
}

// The length of the UTF-8 sequence at text[at] (2 to 4), or 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, narrower after some leads
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so
    // these leave length at 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF, the last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The size check must precede the reads of the second byte, which may lie beyond the end of
    // the text.
    if (length == 0 || at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string Log::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += text[i++];
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            ++i;
            continue;
        }
        // A UTF-8 character is kept, unless it is a C1 control (U+0080 to U+009F), which a
        // terminal may take as the start of an escape sequence.
        const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0;
        // Length 2 guarantees that text[i + 1] exists. The bytes C2 85 (U+0085) come out as
        // "\xc2\x85".
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (length > 0 && !c1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // An invalid byte is escaped alone, so scanning resumes at the very next byte and a valid
        // character there is still kept.
        for (std::size_t k = 0; k < (c1 ? 2 : 1); ++k) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i + k]));
            out += hex;
        }
        i += c1 ? 2 : 1;
    }
    return out;
}

void Log::Debug(std::string_view tag, std::string_view message) {
    Write(LogLevel::Debug, tag, message);
}

void Log::Info(std::string_view tag, std::string_view message) {
    Write(LogLevel::Info, tag, message);
}

void Log::Error(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, tag, message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    State& s = state();
    if (s.console && level >= s.consoleMinimum) {
        // The explicit lengths are needed because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s%s%.*s\n", LevelName(level), static_cast<int>(tag.size()),
                     tag.data(), tag.empty() ? "" : ": ", static_cast<int>(message.size()),
                     message.data());
    }
    if (s.sinks.empty()) {
        return;
    }
    LogLine line{level, std::string(tag), std::string(message)};
    // A sink may add or remove sinks; walk a copy so that cannot upset the loop.
    auto sinks = s.sinks;
    // Since this is a copy, a sink removed during the loop still gets this line, and one added
    // gets only later lines.
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    State& s = state();
    // Ids start at 1 and count up without reuse on removal, so an old id does not remove a newer
    // sink.
    SinkId id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsole(bool enabled, LogLevel minimum) {
    state().console = enabled;
    state().consoleMinimum = minimum;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enum's named levels.
    return "?";
}
