#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/object/Component.h"

// Base of a component type whose live instances are kept in one class-wide list, in the order
// they were created (awoke), so one call can reach all of them:
// `for (AutoLocalization* a : AutoLocalization::All()) a->Reflash();`
// An instance leaves the list when it is destroyed (at the end of a frame), so a frame can walk
// the list safely; walk it by index if the walk itself may add instances.
//
// An override of Awake or OnDestroy calls the base's first.
template <class T>
class ListedComponent : public Component {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    void Awake() override { List().push_back(static_cast<T*>(this)); }

    void OnDestroy() override {
        if (!m_all) {
            return;
        }
        auto it = std::find(m_all->begin(), m_all->end(), static_cast<T*>(this));
        if (it != m_all->end()) {
            m_all->erase(it);
        }
    }

private:
    // Made when the class is first used. When it empties it stays the same (empty) list, so a
    // reference a caller holds never dangles.
    static std::vector<T*>& List() {
        if (!m_all) {
            m_all = std::make_unique<std::vector<T*>>();
        }
        return *m_all;
    }

    static inline std::unique_ptr<std::vector<T*>> m_all;
};
