#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/TypeName.h"

// Base of a single-instance component that makes its own scene object on first use, never
// placed in a scene: Instance() (or Get()) creates "Singleton <type name>" carrying a T, kept
// through scene reloads. Once the application has begun to quit, or when no engine runs,
// Instance() gives none instead of creating anything. A second T that awakes destroys its
// object; the registered one survives.
//
// An override of Awake, OnApplicationQuit or OnDestroy calls the base's first.
template <class T>
class SpawningSingletonComponent : public Component {
public:
    static T* Instance() {
        if (!exists) {
            if (applicationQuitting() || !Engine::IsPlaying()) {
                return nullptr;
            }
            Scene& scene = Engine::Current()->scene();
            GameObject& object = scene.CreateGameObject("Singleton " + TypeName<T>());
            T& component = object.AddComponent<T>();
            uniqueInstance = &component;
            scene.DontDestroyOnLoad(object);
            exists = true;
        }
        return uniqueInstance.Get();
    }
    static T* Get() { return Instance(); }
    static bool Exists() { return exists; }
    // True once the application run in progress has begun to quit.
    static bool applicationQuitting() {
        return quitSession != 0 && quitSession == Engine::Session();
    }

protected:
    void Awake() override {
        if (!uniqueInstance) {
            uniqueInstance = static_cast<T*>(this);
            exists = true;
        } else if (uniqueInstance.Get() != this) {
            scene().Destroy(gameObject());
        }
    }

    void OnApplicationQuit() override { quitSession = Engine::Session(); }

    void OnDestroy() override {
        if (uniqueInstance.Get() == this) {
            exists = false;
            uniqueInstance.Reset();
        }
    }

private:
    static inline Ref<T> uniqueInstance;
    static inline bool exists = false;
    // The engine session in which the quit began (a flag per application run; 0 = none).
    static inline std::uint64_t quitSession = 0;
};
