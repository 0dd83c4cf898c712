#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object/ObjectId.h"

class Canvas;
class Component;
class GameObject;
class PointerHandler;

// The UI's registry: which components take part in layout, drawing and pointer routing, known
// without a type lookup per frame. The engine classifies a component once, when it is added; from
// then on the frame loop tells the registry whenever a UI component becomes enabled and active or
// stops being so (the OnEnable / OnDisable points, so also before it is destroyed):
//   - enabled graphics (Image, Text, any Graphic) are registered by id, and kept in drawing order
//     per root canvas: a parent before its children, siblings in order, the components of one
//     object in their order. The order, and the canvas groups above each graphic, are worked out
//     again only after something changed it (a graphic, canvas group or canvas enabled or
//     disabled, an object reparented or moved among its siblings); the rest of the time a frame
//     reads the sorted list. Alphas and flags that code writes directly (a group's alpha, a
//     canvas's sortingOrder) are read fresh on every use;
//   - enabled pointer handlers are counted per object, so routing passes objects without one at
//     once and finds handlers through a pointer cached when the component was added.
// Everything kept is an id or a count, never a pointer to another object: an entry whose object
// is gone finds nothing. Main thread only, like the rest of the engine.
class UIRegistry {
public:
    // What a component is to the UI (bits).
    enum Role : std::uint8_t {
        kGraphic = 1u << 0,
        kImage = 1u << 1,
        kText = 1u << 2,
        kCanvasGroup = 1u << 3,
        kCanvas = 1u << 4,
        kPointerHandler = 1u << 5,
        kRectTransform = 1u << 6,
        kLayoutGroup = 1u << 7,
    };

    // One registered graphic in drawing order.
    struct Item {
        ObjectId graphic;
        std::int32_t group;  // index of the nearest canvas group above (own object included) in
                             // the canvas's group list, -1 for none
        std::uint8_t role;
    };
    // A canvas group that applies to registered graphics; parent: the next group up, -1 none.
    // Groups come parents first.
    struct Group {
        ObjectId group;
        std::int32_t parent;
    };
    // A root canvas with what draws on it: items_[itemBegin, itemEnd), groups likewise.
    struct CanvasEntry {
        ObjectId canvas;
        std::int32_t itemBegin = 0;
        std::int32_t itemEnd = 0;
        std::int32_t groupBegin = 0;
        std::int32_t groupEnd = 0;
    };
    // A group's effect this frame: alpha and blocks-raycasts after the groups above it.
    struct GroupState {
        float alpha;
        bool blocks;
    };

    // Engine side. Classify runs once when a component is added; EnabledChanged at every change
    // of its "enabled and active in hierarchy"; HierarchyChanged when objects are reparented or
    // reordered among their siblings.
    static void Classify(Component& component);
    static void EnabledChanged(Component& component, bool enabled);
    static void HierarchyChanged() {
        dirty_ = true;
        ++hierarchyVersion_;
    }
    // Changes whenever objects were reparented or reordered, or a rectangle was added: what a
    // rectangle caches about its parent is stale then.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }

    // Active, enabled root canvases that have registered graphics, back to front (ascending
    // sortingOrder, ties in creation order), with their graphics. Re-sorts first if needed.
    static const std::vector<CanvasEntry>& Canvases();
    static const Item& ItemAt(std::int32_t index) {
        return items_[static_cast<std::size_t>(index)];
    }
    // The groups of one canvas as they stand now (out[i] for its i-th group).
    static void EvaluateGroups(const CanvasEntry& canvas, std::vector<GroupState>& out);

    // The roles of a component (0 for none), and the first component of a role on an object:
    // what GetComponent of that (final) type finds, without a type lookup.
    static std::uint8_t RoleOf(const Component& component);
    static Component* FirstWithRole(const GameObject& object, std::uint8_t role);
    template <class T>
    static T* First(const GameObject& object, Role role) {
        return static_cast<T*>(FirstWithRole(object, role));
    }
    // Pointer handlers: whether the object has an enabled one, and a component's handler side.
    static bool HasPointerHandlers(const GameObject& object);
    static PointerHandler* PointerHandlerOf(const Component& component);

    // How many graphics are registered (enabled on active objects), for tests.
    static int graphicCount() { return static_cast<int>(graphics_.size()); }

private:
    static void Sort();

    static inline std::vector<ObjectId> graphics_;  // registration order
    static inline std::vector<Item> items_;         // drawing order, by canvas
    static inline std::vector<Group> groups_;
    static inline std::vector<CanvasEntry> canvases_;
    static inline bool dirty_ = true;
    static inline std::uint64_t hierarchyVersion_ = 1;
};
