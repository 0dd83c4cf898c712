#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Scene.h"

// Base of a manager component placed once in the scene and reached from anywhere through its
// class: `class TimeManager : public SingletonComponent<TimeManager>`, then
// `TimeManager::Instance()`. The first instance to awake registers; a later one destroys its
// whole scene object. Instance() never creates one; it is none while no manager is registered,
// and a registered manager whose object has been destroyed counts as none.
//
// An override of Awake or OnDestroy calls the base's first:
//     void Awake() override { SingletonComponent::Awake(); ... }
template <class T>
class SingletonComponent : public Component {
public:
    static T* Instance() { return uniqueInstance.Get(); }
    static bool Exists() { return exists; }

protected:
    void Awake() override {
        if (!uniqueInstance) {
            uniqueInstance = static_cast<T*>(this);
            exists = true;
        } else if (uniqueInstance.Get() != this) {
            scene().Destroy(gameObject());  // a duplicate: the first one created survives
        }
    }

    void OnDestroy() override {
        if (uniqueInstance.Get() == this) {
            exists = false;
            uniqueInstance.Reset();
        }
    }

private:
    static inline Ref<T> uniqueInstance;
    static inline bool exists = false;
};
