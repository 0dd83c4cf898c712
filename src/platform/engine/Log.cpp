/*
 * Formats log lines for stderr and hands them to the installed sinks. The level helpers all funnel
 * into Write; the console switch and minimum level affect only the stderr output, so sinks get
 * Debug lines even when the console hides them.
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
    static State s;
    return s;
}

}  // namespace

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
        // A string_view need not end in a zero byte, so the lengths are passed along. Tag "Engine"
        // and message "ready" at Info print as "[info] Engine: ready"; an empty tag drops the
        // colon too.
        std::fprintf(stderr, "[%s] %.*s%s%.*s\n", LevelName(level), static_cast<int>(tag.size()),
                     tag.data(), tag.empty() ? "" : ": ", static_cast<int>(message.size()),
                     message.data());
    }
    // Without sinks the two string copies for the LogLine are spared.
    if (s.sinks.empty()) {
        return;
    }
    LogLine line{level, std::string(tag), std::string(message)};
    // A sink may add or remove sinks; walk a copy so that cannot upset the loop.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        sink(line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    State& s = state();
    SinkId id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = state().sinks;
    // An id that is not in the list removes nothing.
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
    return "?";
}
