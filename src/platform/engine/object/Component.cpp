/*
 * Passes a component's requests on to its owner and scene, and keeps no list of coroutines or
 * delayed calls itself. The scene is reached through owner_, which is null until the component is
 * attached, so these calls do not belong in a constructor.
 */
#include "platform/engine/object/Component.h"

#include "platform/engine/object/Scene.h"

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Set before Reconcile, which is handed this component and must find the new value.
    enabled_ = value;
    owner_->scene().Reconcile(*this);
}

bool Component::IsDestroying() const {
    return destroying_ || owner_->IsDestroying();
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return scene().coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    scene().coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
    scene().coroutines().StopAll(*this);
}

InvokeHandle Component::Invoke(std::function<void()> call, float seconds) {
    // Filed under the component's id, by which CancelInvoke() and IsInvoking() find it. The last
    // argument picks the clock: false for game time, true for real time.
    return scene().delayedCalls().Add(id(), std::move(call), seconds, false);
}

InvokeHandle Component::InvokeRealtime(std::function<void()> call, float seconds) {
    return scene().delayedCalls().Add(id(), std::move(call), seconds, true);
}

void Component::CancelInvoke(InvokeHandle handle) {
    scene().delayedCalls().Cancel(handle);
}

void Component::CancelInvoke() {
    scene().delayedCalls().CancelAll(id());
}

bool Component::IsInvoking() const {
    return scene().delayedCalls().HasPending(id());
}

bool Component::IsInvoking(InvokeHandle handle) const {
    return scene().delayedCalls().IsPending(handle);
}
