/*
 * Turns component events into drawing lists. Classify stamps role bits on a component, and
 * EnabledChanged uses those bits to maintain the list of live graphics and to mark the order
 * stale. Canvases rebuilds through Sort only when that mark is set, then puts the canvas entries
 * in order on every call. Each entry holds index ranges into the shared item and group lists, so
 * reordering entries leaves the ranges valid. EvaluateGroups reads such a range to combine alphas,
 * so it needs an entry from the current lists.
 */
#include "platform/engine/ui/UIRegistry.h"

#include <algorithm>
#include <climits>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

// A registered graphic on its way into drawing order: its root canvas and its place in that
// canvas's hierarchy as keys_[keyBegin, keyEnd).
struct Keyed {
    ObjectId graphic;
    GameObject* object;
    const Canvas* root;
    std::uint8_t role;
    std::uint32_t keyBegin;
    std::uint32_t keyEnd;
};

// Static so that the capacity survives from one sort to the next. Sort clears it before use, so no
// entry carries over.
std::vector<Keyed>& KeyedScratch() {
    static std::vector<Keyed> list;
    return list;
}

// Holds the keys of all graphics end to end. Keyed stores offsets into it, not pointers, because
// the vector may reallocate while Sort is still appending.
std::vector<int>& KeyScratch() {
    static std::vector<int> keys;
    return keys;
}

// The canvas group that acts on the object itself: its first one, when enabled.
const CanvasGroup* GroupOn(const GameObject& go) {
    const Component* c = UIRegistry::FirstWithRole(go, UIRegistry::kCanvasGroup);
    return c != nullptr && c->enabled() ? static_cast<const CanvasGroup*>(c) : nullptr;
}

// Compares by address, so two components of the same type on one object still get different
// indices. Sort passes a component together with its own object, so the 0 after the loop is only a
// fallback.
int ComponentIndex(const GameObject& go, const Component& c) {
    for (int i = 0; i < go.componentCount(); ++i) {
        if (&go.GetComponentAt(i) == &c) {
            return i;
        }
    }
    return 0;
}

// Reads the keys through KeyScratch, which must not change while the sort runs. Comparing the root
// first keeps each canvas's graphics together, which the grouping loop in Sort relies on.
bool KeyLess(const Keyed& a, const Keyed& b) {
    if (a.root != b.root) {
        return a.root->order() < b.root->order();
    }
    const std::vector<int>& keys = KeyScratch();
    return std::lexicographical_compare(keys.begin() + a.keyBegin, keys.begin() + a.keyEnd,
                                        keys.begin() + b.keyBegin, keys.begin() + b.keyEnd);
}

}  // namespace

// Must run before the first EnabledChanged for the component, which ignores anything whose role is
// still 0. The kinds in the chain exclude each other, but the pointer handler test stands apart,
// so a graphic that also handles the pointer carries both bits.
void UIRegistry::Classify(Component& c) {
    std::uint8_t role = 0;
    if (dynamic_cast<Graphic*>(&c) != nullptr) {
        role |= kGraphic;
        if (dynamic_cast<Image*>(&c) != nullptr) {
            role |= kImage;
        } else if (dynamic_cast<Text*>(&c) != nullptr) {
            role |= kText;
        }
    } else if (dynamic_cast<CanvasGroup*>(&c) != nullptr) {
        role |= kCanvasGroup;
    } else if (dynamic_cast<Canvas*>(&c) != nullptr) {
        role |= kCanvas;
    } else if (dynamic_cast<RectTransform*>(&c) != nullptr) {
        role |= kRectTransform;
        ++hierarchyVersion_;  // children of its object now have a parent rectangle
    } else if (dynamic_cast<HorizontalLayoutGroup*>(&c) != nullptr) {
        role |= kLayoutGroup;
    }
    c.pointerHandler_ = dynamic_cast<PointerHandler*>(&c);
    if (c.pointerHandler_ != nullptr) {
        role |= kPointerHandler;
    }
    c.uiRole_ = role;
}

// Calls must alternate between enabled and disabled for a component: a second enable would list
// the graphic twice and count its handler twice. A change to a pure pointer handler leaves the
// drawing order valid, so it does not set dirty_.
void UIRegistry::EnabledChanged(Component& c, bool enabled) {
    const std::uint8_t role = c.uiRole_;
    if (role == 0) {
        return;
    }
    if ((role & kGraphic) != 0) {
        if (enabled) {
            graphics_.push_back(c.id());
        } else if (auto it = std::find(graphics_.begin(), graphics_.end(), c.id());
                   it != graphics_.end()) {
            *it = graphics_.back();  // registration order does not matter: Sort orders them
            graphics_.pop_back();
        }
    }
    if ((role & (kGraphic | kCanvasGroup | kCanvas)) != 0) {
        dirty_ = true;
    }
    if ((role & kPointerHandler) != 0) {
        c.owner_->enabledPointerHandlers_ += enabled ? 1 : -1;
    }
}

std::uint8_t UIRegistry::RoleOf(const Component& component) {
    return component.uiRole_;
}

Component* UIRegistry::FirstWithRole(const GameObject& object, std::uint8_t role) {
    for (const auto& c : object.components_) {
        if ((c->uiRole_ & role) != 0) {
            return c.get();
        }
    }
    return nullptr;
}

bool UIRegistry::HasPointerHandlers(const GameObject& object) {
    return object.enabledPointerHandlers_ > 0;
}

PointerHandler* UIRegistry::PointerHandlerOf(const Component& component) {
    return component.pointerHandler_;
}

// Rebuilds items_, groups_ and canvases_ from graphics_ in two passes: first a key per graphic,
// then, in sorted order, the canvas ranges and group links.
void UIRegistry::Sort() {
    // Each graphic's key is its path from its root canvas: per level the sibling index + 1, then
    // 0 and its component index, so an object's own graphics sort before its children's.
    std::vector<Keyed>& keyed = KeyedScratch();
    std::vector<int>& keys = KeyScratch();
    keyed.clear();
    keys.clear();
    for (ObjectId id : graphics_) {
        auto* c = static_cast<Component*>(EngineObject::Find(id));
        if (c == nullptr) {
            continue;
        }
        GameObject& go = c->gameObject();
        const Canvas* root = nullptr;
        // There is no break at the first canvas found: the walk goes on to the top, so the
        // outermost canvas wins and graphics under a nested canvas are listed with the outer one.
        for (const GameObject* g = &go; g != nullptr; g = g->Parent()) {
            if (const Component* canvas = FirstWithRole(*g, kCanvas)) {
                root = static_cast<const Canvas*>(canvas);
            }
        }
        // Skipped graphics stay in graphics_. Enabling the canvas sets dirty_, so the next sort
        // picks them up again.
        if (root == nullptr || !root->isActiveAndEnabled()) {
            continue;
        }
        const auto begin = static_cast<std::uint32_t>(keys.size());
        // Climbs from the graphic's object to just below the root, so the indices arrive leaf
        // first and only this graphic's part is reversed. Component 2 on the second child of the
        // root's first child gets 1, 2, 0, 2; a graphic on that object's first child starts 1, 2,
        // 1 and sorts after it, since 0 < 1.
        for (const GameObject* g = &go; g != &root->gameObject(); g = g->Parent()) {
            keys.push_back(g->transform().GetSiblingIndex() + 1);
        }
        std::reverse(keys.begin() + begin, keys.end());
        keys.push_back(0);
        keys.push_back(ComponentIndex(go, *c));
        keyed.push_back(
            {id, &go, root, c->uiRole_, begin, static_cast<std::uint32_t>(keys.size())});
    }
    std::sort(keyed.begin(), keyed.end(), KeyLess);

    items_.clear();
    groups_.clear();
    canvases_.clear();
    for (const Keyed& k : keyed) {
        // Comparing with the last entry alone is enough, because the sort has put each canvas's
        // graphics side by side.
        if (canvases_.empty() || canvases_.back().canvas != k.root->id()) {
            CanvasEntry entry;
            entry.canvas = k.root->id();
            entry.itemBegin = entry.itemEnd = static_cast<std::int32_t>(items_.size());
            entry.groupBegin = entry.groupEnd = static_cast<std::int32_t>(groups_.size());
            canvases_.push_back(entry);
        }
        CanvasEntry& entry = canvases_.back();
        const GameObject& rootObject = k.root->gameObject();
        // The nearest group from `from` up to the root canvas, made (after its own parent
        // group, so parents come first) when this canvas has not listed it yet.
        auto groupFor = [&](auto& self, const GameObject* from) -> std::int32_t {
            for (const GameObject* g = from; g != nullptr; g = g->Parent()) {
                if (const CanvasGroup* group = GroupOn(*g)) {
                    for (std::int32_t i = entry.groupBegin; i < entry.groupEnd; ++i) {
                        if (groups_[static_cast<std::size_t>(i)].group == group->id()) {
                            return i - entry.groupBegin;
                        }
                    }
                    // The recursion appends the parent before this group, so a parent's index is
                    // always the lower one. With group B under group A and neither listed yet,
                    // asking for B stores A at 0 with parent -1, then B at 1 with parent 0.
                    // Indices count from the canvas's groupBegin, not from the start of groups_.
                    const std::int32_t parent = g == &rootObject ? -1 : self(self, g->Parent());
                    groups_.push_back({group->id(), parent});
                    entry.groupEnd = static_cast<std::int32_t>(groups_.size());
                    return entry.groupEnd - 1 - entry.groupBegin;
                }
                if (g == &rootObject) {
                    break;
                }
            }
            return -1;
        };
        const std::int32_t group = groupFor(groupFor, k.object);
        items_.push_back({k.graphic, group, k.role});
        entry.itemEnd = static_cast<std::int32_t>(items_.size());
    }
    dirty_ = false;
}

const std::vector<UIRegistry::CanvasEntry>& UIRegistry::Canvases() {
    if (dirty_) {
        Sort();
    }
    // Sorting orders are plain fields code may change any time: order the few canvases afresh.
    auto key = [](const CanvasEntry& e) {
        const auto* canvas = static_cast<const Canvas*>(EngineObject::Find(e.canvas));
        // A canvas that can no longer be found sorts to the end. The pair compares sortingOrder
        // first and order() only on a tie.
        return canvas != nullptr ? std::pair{canvas->sortingOrder, canvas->order()}
                                 : std::pair{INT_MAX, INT_MAX};
    };
    std::sort(canvases_.begin(), canvases_.end(),
              [&](const CanvasEntry& a, const CanvasEntry& b) { return key(a) < key(b); });
    return canvases_;
}

// One forward pass is enough, because a parent's state is already in `out` when its child is
// reached. A group at alpha 0.5 under another at 0.5 yields 0.25, and one group that does not
// block raycasts switches blocking off for those below it, unless they ignore their parents.
void UIRegistry::EvaluateGroups(const CanvasEntry& canvas, std::vector<GroupState>& out) {
    out.resize(static_cast<std::size_t>(canvas.groupEnd - canvas.groupBegin));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Group& g = groups_[static_cast<std::size_t>(canvas.groupBegin) + i];
        const GroupState above =
            g.parent >= 0 ? out[static_cast<std::size_t>(g.parent)] : GroupState{1.0f, true};
        const auto* group = static_cast<const CanvasGroup*>(EngineObject::Find(g.group));
        // A group that is gone has no effect of its own but still passes on the state above it, so
        // the indices of its children stay right.
        if (group == nullptr) {
            out[i] = above;
        } else if (group->ignoreParentGroups) {
            out[i] = {group->alpha, group->blocksRaycasts};
        } else {
            out[i] = {above.alpha * group->alpha, above.blocks && group->blocksRaycasts};
        }
    }
}
