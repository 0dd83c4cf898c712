#pragma once

#include <memory>

#include "core/InvalidOperation.h"
#include "platform/engine/object/TypeName.h"

// Base of a plain (non-component) class with one instance, made on first use:
// `class Config : public Singleton<Config> { public: Config() = default; ... }`, then
// `Config::Instance()`. Constructing a T while the instance exists throws InvalidOperation
// ("Singleton [Config] cannot be manually instantiated."). ClearInstance() destroys the
// instance, so the next Instance() makes a new one; keep no reference to it across that.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!mUniqueInstance) {
            mUniqueInstance.reset(new T());
        }
        return *mUniqueInstance;
    }
    static bool Exists() { return mUniqueInstance != nullptr; }
    static void ClearInstance() { mUniqueInstance.reset(); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() {
        if (mUniqueInstance) {
            throw InvalidOperation("Singleton [" + TypeName<T>() +
                                   "] cannot be manually instantiated.");
        }
    }
    virtual ~Singleton() = default;

private:
    static inline std::unique_ptr<T> mUniqueInstance;
};
