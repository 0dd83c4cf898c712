#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the simulator saw: the farm's figures at regular moments of the timeline and the events
// worth marking (tutorial steps, the tutorial's goals, fields opened, sales, purchases, visitors
// invited, parties).
// Times are seconds of the timeline: the wall clock of the game since the simulation began, so
// an idle player's hours away count too; `active` leaves the hours away out.
class SimRecorder {
public:
    // An amount as a chart and a report need it, in a fixed small size however long the game
    // has run: its number of digits and its leading digits (truncated, never rounded). A long
    // game's amounts have tens of thousands of digits; keeping them whole for every sample and
    // purchase would take gigabytes.
    class Amount {
    public:
        static constexpr std::size_t kLeading = 15;

        Amount() = default;
        // A decimal string (empty is zero); implicit, so an amount is recorded as it is read.
        Amount(std::string_view decimal);  // NOLINT(google-explicit-constructor)
        Amount(const std::string& decimal) : Amount(std::string_view(decimal)) {}
        Amount(const char* decimal) : Amount(std::string_view(decimal)) {}
        // A mark number ("12.5K"); its fraction beyond the mark is cut off.
        static Amount FromMark(std::string_view markNumber);

        std::size_t digits() const { return digits_; }  // 0 for zero
        bool IsZero() const { return digits_ == 0; }
        // log10 of the amount, 0 for zero.
        double Log10() const;
        // As the game shows it, in the notation in force ("1.234K", "1.234e3").
        std::string Shown() const;
        // The whole amount while it has at most kLeading digits, else its leading digits in
        // scientific notation, truncated: "1.23456789012345e20999".
        std::string Text() const;

    private:
        char leading_[kLeading] = {};
        std::uint8_t kept_ = 0;  // digits in leading_
        std::size_t digits_ = 0;
    };

    struct Sample {
        double time = 0.0;
        Amount coins;
        Amount totalCoins;
        Amount seeds;
        Amount speed;  // coins per second of the automatic fields
        int openFields = 0;
        int tutorialStep = 0;  // the tutorial's saved step ("GuideStep")
        int cycle = 1;         // the farm cycle, 1 before the first sale
    };
    enum class EventKind { TutorialStep, Goal, Field, Sale, Purchase, Visitor, Party };
    struct Event {
        double time = 0.0;
        double active = 0.0;
        EventKind kind = EventKind::Purchase;
        std::string what;  // "field 3", "coin shop: 所有利润x3", "UpgradeFirst" ...
        Amount amount;     // the price paid, or the seeds a sale gave
        int cycle = 1;
    };

    void AddSample(Sample sample) { samples_.push_back(std::move(sample)); }
    void AddEvent(Event event) { events_.push_back(std::move(event)); }
    // The seeds of each sale, whole, in the order of the sales: the figures add them up
    // exactly (a run has a few hundred sales at most).
    void AddSaleSeeds(std::string seeds) { saleSeeds_.push_back(std::move(seeds)); }
    const std::vector<std::string>& saleSeeds() const { return saleSeeds_; }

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
    std::vector<std::string> saleSeeds_;
};
