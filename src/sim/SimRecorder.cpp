/*
 * Turns amounts of any length into a fixed record, a digit count and up to fifteen leading digits,
 * and answers questions about the recorded events. Both ways of building an Amount fill that pair,
 * which Log10, Shown and Text read back; a digit count of 0 stands for zero in all of them. The
 * event queries walk the events in the order they were added.
 */
#include "sim/SimRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "numbers/AmountText.h"
#include "numbers/StringMathShow.h"

SimRecorder::Amount::Amount(std::string_view decimal) {
    const std::size_t first = decimal.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return;  // zero (or empty)
    }
    decimal.remove_prefix(first);
    digits_ = decimal.size();
    kept_ = static_cast<std::uint8_t>(std::min(kLeading, decimal.size()));
    std::copy_n(decimal.begin(), kept_, leading_);
}

SimRecorder::Amount SimRecorder::Amount::FromMark(std::string_view markNumber) {
    std::size_t zeros = 0;
    const std::string significant = StringMathShow::SignificantDigits(markNumber, zeros);
    Amount amount(significant);
    if (!amount.IsZero()) {
        // With the digits "125" and two zeros, digits_ becomes 5 and the loop fills leading_ up to
        // "12500"; without the filling, Text() would write 125.
        amount.digits_ += zeros;
        // The zeros after the significant digits lead too, as far as there is room.
        while (amount.kept_ < kLeading && amount.kept_ < amount.digits_) {
            amount.leading_[amount.kept_++] = '0';
        }
    }
    return amount;
}

double SimRecorder::Amount::Log10() const {
    if (digits_ == 0) {
        return 0.0;
    }
    const std::string head(leading_, kept_);
    // A 17-digit amount gives the log of its first 15 digits plus 2, so an amount far beyond a
    // double's range still has a finite result.
    return std::log10(std::strtod(head.c_str(), nullptr)) + static_cast<double>(digits_ - kept_);
}

std::string SimRecorder::Amount::Shown() const {
    if (digits_ == 0) {
        return "0";
    }
    // Every notation keeps four significant digits: the leading ones and a count of zeros
    // write the same text as the whole amount.
    std::string decimal(leading_, kept_);
    decimal.append(digits_ - kept_, '0');
    return AmountText::Show(decimal);
}

std::string SimRecorder::Amount::Text() const {
    if (digits_ == 0) {
        return "0";
    }
    if (digits_ <= kLeading) {
        return std::string(leading_, kept_);
    }
    return std::string(1, leading_[0]) + "." + std::string(leading_ + 1, kept_ - 1) + "e" +
           std::to_string(digits_ - 1);
}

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
    auto consider = [&](double active) {
        // The strict comparison keeps the earliest of equal waits. Purchases at 10 and 70 s of
        // play with the end at 100 give waits of 10, 60 and 30.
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
