/*
 * Formats store messages as single lines on stderr unless a sink is set, in which case the sink
 * alone gets them.
 */
#include "platform/store/StoreLog.h"

#include <cstdio>

void StoreLog::Write(Level level, std::string_view text) const {
    if (sink) {
        sink(level, text);
        return;
    }
    std::string_view name = LevelName(level);
    // The precision arguments bound each read, since a string_view need not end in a null.
    std::fprintf(stderr, "velmora store %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
}

std::string_view StoreLog::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
