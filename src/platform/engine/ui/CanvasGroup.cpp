#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UIRegistry.h"

namespace {

// Calls visit(group) for each group in effect on the object, nearest first, stopping after one
// that ignores its parents' groups or when visit returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* go = &object; go != nullptr; go = go->Parent()) {
        const auto* group = UIRegistry::First<CanvasGroup>(*go, UIRegistry::kCanvasGroup);
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        if (!visit(*group) || group->ignoreParentGroups) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::Interactable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}
