#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/TimeManager.h"

// The clock's stamp conversions under the names other parts of the game use.
class DateTimeTool {
public:
    DateTimeTool() = delete;

    static std::int64_t GetUnixTime(const DateTime& time) {
        return TimeManager::ConvertDateTimeToInt(time);
    }
    static std::string GetTimeSpan(const DateTime& time) { return TimeManager::GetTimeStamp(time); }
    static std::optional<DateTime> GetDateTimeFromUnix(std::string_view timeSpan) {
        return TimeManager::ConvertStringToDateTime(timeSpan);
    }
};
