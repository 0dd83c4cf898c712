#pragma once

#include <string>
#include <vector>

// What the simulator saw: the farm's figures at regular moments of the timeline and the events
// worth marking (tutorial steps, the tutorial's goals, fields opened, sales, purchases, visitors
// invited, parties).
// Times are seconds of the timeline: the wall clock of the game since the simulation began, so
// an idle player's hours away count too; `active` leaves the hours away out.
class SimRecorder {
public:
    struct Sample {
        double time = 0.0;
        std::string coins;
        std::string totalCoins;
        std::string seeds;
        std::string speed;  // coins per second of the automatic fields, mark number
        int openFields = 0;
        int tutorialStep = 0;  // the tutorial's saved step ("GuideStep")
        int cycle = 1;         // the farm cycle, 1 before the first sale
    };
    enum class EventKind { TutorialStep, Goal, Field, Sale, Purchase, Visitor, Party };
    struct Event {
        double time = 0.0;
        double active = 0.0;
        EventKind kind = EventKind::Purchase;
        std::string what;    // "field 3", "coin shop: 所有利润x3", "UpgradeFirst" ...
        std::string amount;  // the price paid, or the seeds a sale gave
        int cycle = 1;
    };

    void AddSample(Sample sample) { samples_.push_back(std::move(sample)); }
    void AddEvent(Event event) { events_.push_back(std::move(event)); }

    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> EventsOf(EventKind kind) const;

    // The longest stretch of active play without a purchase (from the start, between
    // purchases, and from the last one to `activeEnd`), with where it began.
    struct Wait {
        double seconds = 0.0;
        double from = 0.0;  // timeline seconds
    };
    Wait LongestWaitBetweenPurchases(double activeEnd) const;

private:
    std::vector<Sample> samples_;
    std::vector<Event> events_;
};
