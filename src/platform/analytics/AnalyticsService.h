#pragma once

#include <string>

// The analytics service the game reports to: started once with the app key and channel, then
// events with an id and a label, and level reports. The game ships OutboxAnalytics (records
// kept on the device, uploaded only when the player allows it); headless runs record calls
// (RecordingAnalytics). Until one is installed, reports go nowhere. Main thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Start(const std::string& appKey, const std::string& channel) = 0;
    virtual void Event(const std::string& id, const std::string& label) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    virtual void FailLevel(const std::string& level) = 0;
    // Whether records may leave the device: the player's choice, off unless switched on.
    virtual void SetUploadEnabled(bool enabled) = 0;
    // While held, nothing is sent whatever the player chose: the run's web is a stand-in that a
    // script or a test answers, and an answer from it must never count as a delivery.
    virtual void SetUploadsHeld(bool held) { (void)held; }

    // Installs the service; nullptr goes back to the built-in one that keeps nothing. The
    // caller keeps the service alive while it is installed.
    static void Use(AnalyticsService* service);
    static AnalyticsService& Current();
};
