#pragma once

#include <string_view>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

// The game's door to analytics: named events with a label, counted events whose running
// count is kept in the settings store (stored and saved before the event is sent), and level
// reports. The component starts the analytics service (app key and channel from the build
// settings) when it is created and no other facade lives; the operations are class-wide and
// work without one. Records stay on the device unless the player turns uploading on.
class AnalyticsHelper : public Component {
public:
    // The player's choice whether analytics records may be uploaded: 1 on, else off (default).
    static constexpr const char* kUploadKey = "AnalyticsUpload";

    static AnalyticsHelper* Instance() { return instance_.Get(); }

    static void Event(std::string_view id, std::string_view label);
    // n = the count stored under the key (0 when none), n + 1 stored and saved, then the event
    // sent with the key as id and n + 1 as label.
    static void EventCountAdd(std::string_view key);
    static void StartLevel(std::string_view level);
    static void FinishLevel(std::string_view level);
    static void FailLevel(std::string_view level);

    static bool UploadEnabled();
    // Stores the choice (saved at once) and tells the service.
    static void SetUploadEnabled(bool enabled);

protected:
    void Awake() override;

private:
    static inline Ref<AnalyticsHelper> instance_;
};
