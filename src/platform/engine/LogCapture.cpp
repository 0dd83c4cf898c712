/*
 * Collects log lines through a sink that is added on construction and removed on destruction, and
 * answers questions about them.
 */
#include "platform/engine/LogCapture.h"

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be removed before the object is gone.
    sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& line : lines) {
        // Only the message is searched, not the tag.
        if (line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines) {
        if (line.level == level && line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& line : lines) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}
