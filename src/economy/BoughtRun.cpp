/*
 * Reads the saved count once, on first need, and then writes every change through Store, which
 * keeps the cached and the stored count equal and saves at once.
 */
#include "economy/BoughtRun.h"

#include "platform/store/PlayerPrefs.h"

std::size_t BoughtRun::Count() {
    if (count_ < 0) {
        count_ = PlayerPrefs::GetIntInRange(key_, 0, 0, static_cast<int>(most_));
    }
    return static_cast<std::size_t>(count_);
}

bool BoughtRun::Extend(std::size_t index) {
    if (index != Count() || index >= most_) {
        return false;
    }
    Store(index + 1);
    return true;
}

void BoughtRun::Cut(std::size_t index) {
    const std::size_t count = Count();
    if (index >= count) {
        return;
    }
    // Saved before the spill: with five bought, Cut(2) stores 2, then hands over offers 3 and 4.
    Store(index);
    if (spill_ && index + 1 < count) {
        spill_(index + 1, count);
    }
}

void BoughtRun::Reset() {
    ++resets_;
    Store(0);
}

void BoughtRun::Store(std::size_t count) {
    count_ = static_cast<long long>(count);
    PlayerPrefs::SetInt(key_, static_cast<int>(count));
    PlayerPrefs::Save();
}
