#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "economy/DateTime.h"
#include "platform/engine/ui/UIEvent.h"

// The farm's clock: keeps a wall-clock stamp in the save, refreshes it about once a game
// second, and credits every field with the seconds found since the stored stamp when they are
// ten or more (time spent closed or in the background). It owns the global time scale and the
// conversions between date-times and stored stamps.
//
// A stamp is a whole number of milliseconds, as decimal text, from the local epoch (1970-01-01
// 00:00:00 UTC on the local calendar) to a local date and time. Differences between instants
// are always taken in UTC: a stamp is turned back into its UTC instant with the zone's rules,
// so the hour a daylight-saving change skips or repeats is never credited as time played.
class TimeManager : public SingletonComponent<TimeManager> {
public:
    static constexpr const char* kLastTimeKey = "LastTimeDate";

    // Game seconds since the last tick; 10 at creation, so the first tick is in the first frame.
    float timeCD = 10.0f;

    // What one credit for time away paid: the seconds credited and what the waiting coins of
    // the automatic fields grew by (a decimal string); a manual field keeps one period's coins
    // whatever it is credited, so it gains nothing that lasts.
    struct Credit {
        int seconds = 0;
        std::string coins = "0";
    };
    // The last credit of this scene, and its announcement (after the fields have it), for the
    // screens that tell the player what the farm earned meanwhile.
    Credit lastCredit;
    UIEvent onTimeCredit;

    static void SetTimeScale(float scale);

    // Whole seconds since the stored stamp (0 when there is none, or it cannot be read),
    // truncated toward zero, negative when the clock was set back; stores the stamp of now.
    static int GetSecendPass();

    static std::string GetTimeStamp(const DateTime& time);
    static std::int64_t ConvertDateTimeToInt(const DateTime& time);
    // The instant a stamp stands for; none when the text is not a stamp. A local time that a
    // zone change repeats reads as its later instant, one that it skips as the instant the
    // skipped hour began at (the credit for time away can only come out smaller, never larger).
    static std::optional<DateTime> ConvertStringToDateTime(std::string_view timeStamp);
    // The same for a stamp known to lie in the past (the last tick): of two readings of a
    // repeated local time, the later one that is not after `notAfter`.
    static std::optional<DateTime> ConvertPastStampToDateTime(std::string_view timeStamp,
                                                              const DateTime& notAfter);
    // Whole seconds from now until dateTime, truncated toward zero; negative once it passed.
    static std::int64_t TimeDistence(const DateTime& dateTime);

    // The local epoch in local ticks, and a local tick count back to its UTC instant.
    static std::int64_t LocalEpochTicks();
    static DateTime FromLocalTicks(std::int64_t localTicks, const DateTime* notAfter = nullptr);

protected:
    void Awake() override;

private:
    static std::optional<DateTime> ConvertStamp(std::string_view timeStamp,
                                                const DateTime* notAfter);

protected:
    void Update() override;
    // To the background: the stamp is brought up to now, so the time away counts from the
    // last frame played. Back: the first frame ticks at once and credits the time away, as
    // the first frame after a restart does.
    void OnApplicationPause(bool paused) override;

private:
    // Reads the seconds since the stamp (storing a new one) and credits ten or more.
    void Tick();
};
