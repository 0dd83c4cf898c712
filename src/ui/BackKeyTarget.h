#pragma once

#include <functional>

#include "core/ListedComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

class UIView;

// Marks a panel or popup that the back key (Escape) closes: it sits on the object that is
// active exactly while the panel is open, and `onBack` closes it as the panel's own way back
// does. A panel that is already hiding (its view's hide animation runs) is passed over.
class BackKeyTarget : public ListedComponent<BackKeyTarget> {
public:
    std::function<void()> onBack;
    Ref<UIView> view;  // optional

    // Open and not on its way out.
    bool IsOpen() const;

    // Marks a panel's object: `close` runs on the panel while it lives.
    template <class T>
    static BackKeyTarget& Add(GameObject& panelObject, UIView* panelView, T& panel,
                              void (T::*close)()) {
        BackKeyTarget& target = panelObject.AddComponent<BackKeyTarget>();
        target.view = panelView;
        target.onBack = [ref = Ref<T>(panel), close] {
            if (ref) {
                (ref.Get()->*close)();
            }
        };
        return target;
    }
};
