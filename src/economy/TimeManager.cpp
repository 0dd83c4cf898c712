#include "economy/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "economy/FieldGroupManager.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace {

constexpr std::int64_t kDayTicks = Clock::TicksPerDay;

}  // namespace

void TimeManager::SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
}

std::int64_t TimeManager::LocalEpochTicks() {
    return Clock::ToLocalTicks(0);
}

std::int64_t TimeManager::ConvertDateTimeToInt(const DateTime& time) {
    return (time.LocalTicks() - LocalEpochTicks()) / Clock::TicksPerMillisecond;
}

std::string TimeManager::GetTimeStamp(const DateTime& time) {
    return std::to_string(ConvertDateTimeToInt(time));
}

DateTime TimeManager::FromLocalTicks(std::int64_t localTicks) {
    // The offsets in force a day either side cover any single zone change near this time.
    const std::int64_t candidates[] = {
        Clock::LocalOffsetSeconds(localTicks - kDayTicks),
        Clock::LocalOffsetSeconds(localTicks),
        Clock::LocalOffsetSeconds(localTicks + kDayTicks),
    };
    bool found = false;
    std::int64_t best = 0;
    for (std::int64_t offset : candidates) {
        std::int64_t utc = localTicks - offset * Clock::TicksPerSecond;
        if (Clock::LocalOffsetSeconds(utc) == offset && (!found || utc > best)) {
            best = utc;
            found = true;
        }
    }
    if (!found) {
        // A local time the clock skipped: take the later reading, which is where the skipped
        // hour began.
        for (std::int64_t offset : candidates) {
            std::int64_t utc = localTicks - offset * Clock::TicksPerSecond;
            if (!found || utc > best) {
                best = utc;
                found = true;
            }
        }
    }
    return DateTime{best};
}

std::optional<DateTime> TimeManager::ConvertStringToDateTime(std::string_view timeStamp) {
    std::int64_t ms = 0;
    const char* first = timeStamp.data();
    const char* last = first + timeStamp.size();
    if (timeStamp.empty()) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(first, last, ms);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    // Milliseconds to ticks ("append four zeros") must stay within the tick range, with room
    // for the epoch and the zone offset.
    constexpr std::int64_t kLimit =
        std::numeric_limits<std::int64_t>::max() / 4 / Clock::TicksPerMillisecond;
    if (ms > kLimit || ms < -kLimit) {
        return std::nullopt;
    }
    return FromLocalTicks(LocalEpochTicks() + ms * Clock::TicksPerMillisecond);
}

std::int64_t TimeManager::TimeDistence(const DateTime& dateTime) {
    return (dateTime.utcTicks - Clock::UtcNowTicks()) / Clock::TicksPerSecond;
}

int TimeManager::GetSecendPass() {
    DateTime now = DateTime::Now();
    std::optional<DateTime> last;
    if (PlayerPrefs::HasKey(kLastTimeKey)) {
        last = ConvertStringToDateTime(PlayerPrefs::GetString(kLastTimeKey, ""));
    }
    PlayerPrefs::SetString(kLastTimeKey, GetTimeStamp(now));
    PlayerPrefs::Save();
    if (!last) {
        return 0;  // no stamp yet (a new player), or one that cannot be read: no credit
    }
    std::int64_t seconds = (now.utcTicks - last->utcTicks) / Clock::TicksPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void TimeManager::Awake() {
    SingletonComponent::Awake();
    SetTimeScale(1.0f);
}

void TimeManager::Update() {
    timeCD += Time::deltaTime();
    if (timeCD < 1.0f) {
        return;
    }
    timeCD = 0.0f;
    int secPass = GetSecendPass();
    if (secPass >= 10) {
        if (FieldGroupManager* group = FieldGroupManager::Instance()) {
            group->AddTimeCoin(secPass);
        }
    }
}
