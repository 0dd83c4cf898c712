#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/object/Ref.h"

// The player's choice to keep the farm still (减少动态 in the settings): no camera glide (it
// is where it goes at once), no bobbing, pulsing, hopping or swaying, no rainbow bursts and
// no screen flashes. Nothing else changes: the same things happen, they only do not move.
//
// The parts that move on their own read On() when they would start a motion, and those that
// keep moving hear a change while they are enabled (Listen), so the farm stops at once and
// starts again where it stood.
class ReduceMotion {
public:
    // 1 when chosen, anything else: the farm moves.
    static constexpr const char* kKey = "SettingReduceMotion";

    ReduceMotion() = delete;

    static bool On() { return on_; }
    // Puts the choice in force and tells every listening part (the save is the settings').
    static void Set(bool on);
    static bool Saved();
    // The saved choice in force, as the scene starts.
    static void ApplySaved();

    // `changed` runs whenever the choice changes, until Unlisten (which clears the id; an id
    // of 0 is none).
    static std::uint32_t Listen(std::function<void()> changed);
    static void Unlisten(std::uint32_t& id);
    // Listen with a component's own method, called while the component lives.
    template <class T>
    static std::uint32_t Listen(T& part, void (T::*changed)()) {
        return Listen([ref = Ref<T>(&part), changed] {
            if (ref) {
                (ref.Get()->*changed)();
            }
        });
    }

private:
    static inline bool on_ = false;
};
