/*
 * Holds the choice in one static flag and passes changes on through a shared event.
 */
#include "world/ReduceMotion.h"

#include "platform/engine/ui/UIEvent.h"
#include "platform/store/PlayerPrefs.h"

namespace {

UIEvent& Listeners() {
    static UIEvent listeners;
    return listeners;
}

}  // namespace

void ReduceMotion::Set(bool on) {
    if (on == on_) {
        return;
    }
    // The flag changes before the listeners run, because their callbacks read On() to decide
    // whether to move.
    on_ = on;
    Listeners().Invoke();
}

bool ReduceMotion::Saved() {
    return PlayerPrefs::GetInt(kKey, 0) == 1;
}

void ReduceMotion::ApplySaved() {
    Set(Saved());
}

std::uint32_t ReduceMotion::Listen(std::function<void()> changed) {
    return Listeners().AddListener(std::move(changed));
}

void ReduceMotion::Unlisten(std::uint32_t& id) {
    if (id != 0) {
        Listeners().RemoveListener(id);
        id = 0;
    }
}
