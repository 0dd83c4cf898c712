#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/object/EngineObject.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/time/InvokeHandle.h"

class GameObject;
class PointerHandler;
class Scene;
class Template;
class Transform;

// Base of every behaviour placed on a scene object. Derive, override the hooks you need, and
// add it with GameObject::AddComponent<T>(). The frame loop calls the hooks:
//
//   Awake        once, when the object is first active (after the whole build it came with)
//   OnEnable     each time the component becomes enabled and its object active in hierarchy
//   Start        once, in the Start phase of the frame after it was first enabled, before its
//                first Update
//   Update       every frame, in creation order, while enabled and active
//   LateUpdate   every frame after Update, coroutines and tweens (cameras follow here)
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    when it is destroyed (only if it was ever awake)
//   OnApplicationQuit  once when the application quits, before everything is destroyed
//   OnApplicationPause(true) when the application goes to the background (its window
//                hidden or minimised: no frames run until it comes back), (false) when it
//                comes back, before the next frame
//
// A hook that throws is logged as an error and the frame goes on. The constructor runs before
// the component is attached: do the component's setup in Awake, not in the constructor.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, its object active in hierarchy, and awake.
    bool isActiveAndEnabled() const { return enableReported_; }
    // Destroy was asked for this component or its object (it is gone at the end of the frame).
    bool IsDestroying() const;

    // Components of the same object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Step sequences owned by this component: run at once to the first wait, stopped when the
    // object is deactivated or destroyed. Starting on an inactive object fails (none, logged).
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls owned by this component: `call` runs once after `seconds` of game time
    // (Invoke) or real time (InvokeRealtime). They keep waiting while the component is disabled
    // or its object inactive, and are dropped when the component is destroyed.
    InvokeHandle Invoke(std::function<void()> call, float seconds);
    InvokeHandle InvokeRealtime(std::function<void()> call, float seconds);
    void CancelInvoke(InvokeHandle handle);
    void CancelInvoke();
    bool IsInvoking() const;
    bool IsInvoking(InvokeHandle handle) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    // Override these anywhere in a derived class. They are private here so no override can call
    // the base: the base versions only note that they were not overridden, and the frame loop
    // skips them from then on (a class without Update costs nothing per frame).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }

    friend class Scene;
    friend class GameObject;
    friend class CoroutineScheduler;
    friend class UIRegistry;

    GameObject* owner_ = nullptr;
    PointerHandler* pointerHandler_ = nullptr;  // this component as a pointer handler, if it is one
    std::int32_t updateIndex_ = -1;             // place in the scene's creation-order list
    int coroutineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool pendingAwake_ = false;    // made in a build still going on; awakes when it ends
    bool enableReported_ = false;  // OnEnable delivered and not yet followed by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool finalized_ = false;  // OnDestroy has run (or is running): never wakes again
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    std::uint8_t uiRole_ = 0;  // UIRegistry::Role bits, set when the component is added
};

#include "platform/engine/object/GameObject.h"

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
