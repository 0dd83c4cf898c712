#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The bought flags of a run of shop offers kept as one saved count: offers 0 to count - 1 of
// the run are bought. The seed shop's generated offers are bought one after another, thousands
// in a long game, each under a key that grows with its price's mark; one saved count instead of
// a row per offer keeps the save and the sale that gives them back small. An offer bought out
// of turn keeps a flag of its own until the run reaches it.
class BoughtRun {
public:
    // Writes the flags of offers [from, to) under their own keys: the run was cut below them.
    using Spill = std::function<void(std::size_t from, std::size_t to)>;

    // `most`: the longest run a save may hold; a damaged save's larger count reads as it (and
    // is logged), so it cannot have the shop make offers without end to stand for it.
    BoughtRun(std::string key, std::size_t most) : key_(std::move(key)), most_(most) {}

    const std::string& key() const { return key_; }
    std::size_t Count();
    bool Covers(std::size_t index) { return index < Count(); }
    // The offer at `index` is bought: the run grows when it is the next one (saved), else
    // nothing changes and false says the offer must keep its own flag.
    bool Extend(std::size_t index);
    // The offer at `index` is bought no more: the run ends before it, and the offers after it
    // that the run held keep their flags of their own (through the spill).
    void Cut(std::size_t index);
    // Nothing in the run is bought (the sale gives it all back); saved. The offers it held
    // learn it when they next look (Resets changed), without being visited one by one.
    void Reset();
    std::uint64_t Resets() const { return resets_; }
    void SetSpill(Spill spill) { spill_ = std::move(spill); }

private:
    void Store(std::size_t count);

    std::string key_;
    std::size_t most_;
    long long count_ = -1;  // -1: not read yet
    std::uint64_t resets_ = 0;
    Spill spill_;
};
