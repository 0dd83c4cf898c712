#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug, Info, Error };

// One line of the engine log.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string tag;
    std::string message;
};

// The engine's tiny logger: a level, a tag (may be empty) and the text. Lines go to every
// installed sink in order (the store, the services, a test capture) and, unless switched off,
// to the console (stderr). Main thread only.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = std::uint32_t;

    static void Debug(std::string_view tag, std::string_view message);
    static void Info(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    // Console echo of lines at or above a level; off by default in headless runs.
    static void SetConsole(bool enabled, LogLevel minimum = LogLevel::Info);

    static const char* LevelName(LogLevel level);

    // Text from outside (a script line, a server's answer) made safe for one line of the log or
    // the terminal: line ends and tabs as \n, \r, \t, and every other control character
    // (C0, DEL, C1) or byte that is not UTF-8 as \xHH, so no escape sequence reaches the
    // terminal. Printable UTF-8 stays as it is.
    static std::string Printable(std::string_view text);
};
