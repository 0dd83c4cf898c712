/*
 * Moves the start index past leading bought or waiting units and resets it when the give-back
 * count has changed.
 */
#include "economy/ShopListStart.h"

#include "economy/BuffUnit.h"

void ShopListStart::Check() {
    if (givenBackSeen_ != BuffUnit::GivenBackCount()) {
        givenBackSeen_ = BuffUnit::GivenBackCount();
        Forget();
    }
}

void ShopListStart::Forget() {
    start_ = 0;
    parked_.clear();
}

void ShopListStart::Passed(std::size_t index, bool bought, bool waitsForItsField) {
    // A listable unit holds the start; later indexes no longer match it.
    if (index != start_ || !(bought || waitsForItsField)) {
        return;
    }
    if (!bought) {
        parked_.push_back(index);
    }
    ++start_;
}
