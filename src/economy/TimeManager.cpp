#include "economy/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "economy/FieldGroupManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/time/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveStartup.h"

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

DateTime TimeManager::FromLocalTicks(std::int64_t localTicks, const DateTime* notAfter) {
    // The offsets in force a day either side cover any single zone change near this time.
    const std::int64_t offsets[] = {
        Clock::LocalOffsetSeconds(localTicks - kDayTicks),
        Clock::LocalOffsetSeconds(localTicks),
        Clock::LocalOffsetSeconds(localTicks + kDayTicks),
    };
    std::optional<std::int64_t> latest;        // the latest reading
    std::optional<std::int64_t> latestPast;    // the latest reading not after notAfter
    std::optional<std::int64_t> earliest;      // the earliest reading
    std::optional<std::int64_t> latestAnyway;  // for a skipped local time
    for (std::int64_t offset : offsets) {
        const std::int64_t utc = localTicks - offset * Clock::TicksPerSecond;
        latestAnyway = std::max(latestAnyway.value_or(utc), utc);
        if (Clock::LocalOffsetSeconds(utc) != offset) {
            continue;  // this offset does not hold at that instant
        }
        latest = std::max(latest.value_or(utc), utc);
        earliest = std::min(earliest.value_or(utc), utc);
        if (notAfter != nullptr && utc <= notAfter->utcTicks) {
            latestPast = std::max(latestPast.value_or(utc), utc);
        }
    }
    if (!latest) {
        // A local time the clock skipped: the later reading, where the skipped hour began.
        return DateTime{*latestAnyway};
    }
    if (notAfter != nullptr) {
        // A past stamp cannot lie after now; if every reading does, the clock was set back.
        return DateTime{latestPast ? *latestPast : *earliest};
    }
    return DateTime{*latest};
}

std::optional<DateTime> TimeManager::ConvertStringToDateTime(std::string_view timeStamp) {
    return ConvertStamp(timeStamp, nullptr);
}

std::optional<DateTime> TimeManager::ConvertPastStampToDateTime(std::string_view timeStamp,
                                                                const DateTime& notAfter) {
    return ConvertStamp(timeStamp, &notAfter);
}

std::optional<DateTime> TimeManager::ConvertStamp(std::string_view timeStamp,
                                                  const DateTime* notAfter) {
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
    return FromLocalTicks(LocalEpochTicks() + ms * Clock::TicksPerMillisecond, notAfter);
}

std::int64_t TimeManager::TimeDistence(const DateTime& dateTime) {
    return (dateTime.utcTicks - Clock::UtcNowTicks()) / Clock::TicksPerSecond;
}

int TimeManager::GetSecendPass() {
    DateTime now = DateTime::Now();
    std::optional<DateTime> last;
    if (PlayerPrefs::HasKey(kLastTimeKey)) {
        const std::string stored = PlayerPrefs::GetString(kLastTimeKey, "");
        last = ConvertPastStampToDateTime(stored, now);
        if (!last) {
            PlayerPrefs::ReportOddValue(kLastTimeKey,
                                        "\"" + SaveStartup::Shown(stored) + "\", not a stamp",
                                        "no time away");
        }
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
    Tick();
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        Tick();
    } else {
        timeCD = 10.0f;
    }
}

void TimeManager::Tick() {
    int secPass = GetSecendPass();
    if (secPass >= 10) {
        if (FieldGroupManager* group = FieldGroupManager::Instance()) {
            const std::string before = group->AutomaticWaitingCoins();
            group->AddTimeCoin(secPass);
            // Waiting coins only grow here: nothing is collected within the call.
            lastCredit.seconds = secPass;
            lastCredit.coins =
                StringMath::GetStringSub(group->AutomaticWaitingCoins(), before).value_or("0");
            onTimeCredit.Invoke();
        }
    }
}
