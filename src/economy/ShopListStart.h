#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a shop's ten-list starts looking: every unit before start() is bought, or "parked" (not
// bought, but for a field that is still locked, so it waits at its place in the list until the
// field opens). A long game buys thousands of a shop's units; walking past all of them for
// every ten-list would cost more than everything else the shop does. Once a bought unit is given
// back (a sale), the list is looked at from its first unit again.
class ShopListStart {
public:
    // Call first in every walk: forgets what it knew once a bought unit was given back.
    void Check();
    // Forgets what it knew (units were given back without passing through BuffUnit).
    void Forget();
    std::size_t start() const { return start_; }
    // The parked units in list order; `stays(index)` says whether one is still not bought.
    template <typename Stays>
    void VisitParked(Stays stays) {
        std::size_t kept = 0;
        for (const std::size_t index : parked_) {
            if (stays(index)) {
                parked_[kept++] = index;
            }
        }
        parked_.resize(kept);
    }
    // The walk met the unit at `index` (from start() on, in order): the start moves past it when
    // it is bought or waits for its field.
    void Passed(std::size_t index, bool bought, bool waitsForItsField);

private:
    std::size_t start_ = 0;
    std::vector<std::size_t> parked_;
    std::uint64_t givenBackSeen_ = 0;
};
