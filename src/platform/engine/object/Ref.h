#pragma once

#include <cassert>
#include <type_traits>

#include "platform/engine/object/EngineObject.h"

// A weak handle to a scene object or component: it reads as none (false, Get() == nullptr) once
// its target is destroyed. This is what game code keeps across frames instead of a pointer:
//
//     Ref<FieldUnit> target = unit;            // from a pointer or reference
//     if (target) target->Collect();           // test before use, every time
//
// Dereferencing a handle that reads as none is a programming error (asserted; in release builds
// operator-> would return nullptr, so test first).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object != nullptr ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const {
        // Checked here, not at class scope, so a class may hold a Ref to itself while incomplete.
        static_assert(std::is_base_of_v<EngineObject, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(EngineObject::Find(id_));
    }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }

    T* operator->() const {
        T* p = Get();
        assert(p != nullptr && "Ref used after its target was destroyed; test it first");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // The target as a more derived type, or nullptr when it is gone or of another type.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    void Reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId id_;
};
