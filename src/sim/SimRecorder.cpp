/*
 * Answers questions about the recorded run by scanning the events once, in the order they were
 * added.
 */
#include "sim/SimRecorder.h"

std::vector<SimRecorder::Event> SimRecorder::EventsOf(EventKind kind) const {
    std::vector<Event> out;
    for (const Event& event : events_) {
        if (event.kind == kind) {
            out.push_back(event);
        }
    }
    return out;
}

SimRecorder::Wait SimRecorder::LongestWaitBetweenPurchases(double activeEnd) const {
    Wait longest;
    double lastActive = 0.0;
    double lastTime = 0.0;
    // The strict comparison keeps the earliest of equal waits: purchases at active 10 and 40 with
    // the end at 70 give 30 seconds, starting at the first purchase.
    auto consider = [&](double active) {
        if (active - lastActive > longest.seconds) {
            longest.seconds = active - lastActive;
            longest.from = lastTime;
        }
    };
    for (const Event& event : events_) {
        if (event.kind != EventKind::Purchase) {
            continue;
        }
        consider(event.active);
        lastActive = event.active;
        lastTime = event.time;
    }
    consider(activeEnd);
    return longest;
}
