/*
 * Answers questions about what is on screen by walking the live scene rather than keeping state
 * between calls. A lookup builds a Snapshot of the draw list and drawing order, collects the
 * objects whose ancestry matches the path, and runs Show on each to get its geometry or the reason
 * it is hidden. EvaluateTap then needs that geometry to decide what a pointer at the centre would
 * reach, so it comes after a successful Show. Reasons travel as strings, and an empty one means
 * the element is shown.
 */
#include "platform/engine/ui/UIQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/ui/UIRegistry.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/Collider.h"
#include "platform/engine/world/SphereCollider.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace {

using Element = UIQuery::Element;
using Tap = UIQuery::Tap;

// The screen as it stands: what is drawn and the drawing order of every pointer target.
struct Snapshot {
    // The sets and the map below hold raw pointers into the scene, so a snapshot is good only
    // while no object is created, moved or destroyed. The queries build one per call and drop it.
    std::vector<UIDrawItem> items;
    std::unordered_set<const GameObject*> drawsSomething;  // drawn, or something under it is
    std::unordered_set<const Graphic*> drawn;
    std::unordered_map<const Graphic*, int> order;  // every enabled graphic, back to front

    Snapshot() {
        // Has to come before anything reads geometry: the corners in ShowUI and the containment
        // test in EvaluateTap depend on the layout done here.
        UIDrawList::Build(items);  // lays the canvases out first
        for (const UIDrawItem& item : items) {
            drawn.insert(item.graphic);
            // Marks the ancestors as well, so a panel with no graphic of its own still counts as
            // drawing when a label inside it does.
            for (const GameObject* go = &item.graphic->gameObject(); go != nullptr;
                 go = go->Parent()) {
                if (!drawsSomething.insert(go).second) {
                    break;  // its ancestors are in already
                }
            }
        }
        // Runs on across canvases, so a graphic on a later canvas outranks all those on earlier
        // ones: with three items on the first canvas and two on the second, the second gets 3 and
        // 4. Ids that no longer resolve take no number.
        int n = 0;
        for (const UIRegistry::CanvasEntry& entry : UIRegistry::Canvases()) {
            for (std::int32_t i = entry.itemBegin; i < entry.itemEnd; ++i) {
                if (const auto* g = static_cast<const Graphic*>(
                        EngineObject::Find(UIRegistry::ItemAt(i).graphic))) {
                    order[g] = n++;
                }
            }
        }
    }
};

// An object counts as being under itself, which EvaluateTap relies on when the top target is the
// element's own graphic.
bool IsUnder(const GameObject* go, const GameObject& root) {
    for (; go != nullptr; go = go->Parent()) {
        if (go == &root) {
            return true;
        }
    }
    return false;
}

// Empty pieces are kept so that Gather can reject them: "a//b" gives "a", "", "b", and "a/" ends
// in an empty name. Even an empty path yields one name, so Matches may call back() freely. The
// pieces are views into the caller's string and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Whether the object is the last name of the path and the names before it are its ancestors,
// in order, at any depth.
bool Matches(const GameObject& go, const std::vector<std::string_view>& names) {
    if (go.name() != names.back()) {
        return false;
    }
    // Climbs once, using up names from the right. For A/X/B/C and the path "A/C", next starts at
    // 1, B and X are skipped, and A brings it to 0. Taking the nearest ancestor that fits is
    // enough, as it leaves the most ancestors for the remaining names.
    std::size_t next = names.size() - 1;
    for (const GameObject* up = go.Parent(); up != nullptr && next > 0; up = up->Parent()) {
        if (up->name() == names[next - 1]) {
            --next;
        }
    }
    return next == 0;
}

// Goes on below a match, since an object may hold another of the same name, and enters inactive
// branches too, so that a hidden object can be reported with its reason.
void Collect(GameObject& go, const std::vector<std::string_view>& names,
             std::vector<GameObject*>& out) {
    if (Matches(go, names)) {
        out.push_back(&go);
    }
    for (int i = 0; i < go.ChildCount(); ++i) {
        Collect(go.ChildAt(i), names, out);
    }
}

// Rounds to whole units for messages; snprintf cuts off whatever does not fit the buffer.
std::string Format(glm::vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buffer;
}

// The right and top edges are exclusive: on a screen 1080 wide, x = 0 is on it and x = 1080 is
// not.
bool OnScreen(glm::vec2 screen) {
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(Screen::width()) &&
           screen.y < static_cast<float>(Screen::height());
}

// Only the object's first text is considered; when that one is disabled the object counts as
// having none.
const Text* OwnText(const GameObject& go) {
    const auto* text = UIRegistry::First<Text>(go, UIRegistry::kText);
    return text != nullptr && text->isActiveAndEnabled() ? text : nullptr;
}

// Searches depth first, the object before its children, and skips inactive branches. Empty texts
// are passed over, so an empty label does not hide a caption further on.
const Text* FirstShownText(const GameObject& go) {
    if (!go.activeInHierarchy()) {
        return nullptr;
    }
    if (const Text* own = OwnText(go); own != nullptr && !own->text().empty()) {
        return own;
    }
    for (int i = 0; i < go.ChildCount(); ++i) {
        if (const Text* found = FirstShownText(go.ChildAt(i))) {
            return found;
        }
    }
    return nullptr;
}

void FillText(Element& e) {
    // An enabled text on the element itself wins even when it is empty; the search below it runs
    // only when there is none. With neither, e.text stays unset.
    const Text* own = OwnText(*e.object);
    const Text* text = own != nullptr ? own : FirstShownText(*e.object);
    if (text != nullptr) {
        e.text = RichText::Strip(text->text());
        e.ownText = text == own;
    }
    if (const Button* button = e.object->GetComponent<Button>()) {
        e.interactable = button->IsInteractable();
    }
}

// Why a UI element is not shown, or empty when it is; fills its geometry.
std::string ShowUI(const Snapshot& snap, const RectTransform& rect, Element& e) {
    // The first failing check gives the reason. Geometry is filled in only after the canvas and
    // alpha checks, so an element refused by those keeps its zero bounds.
    const GameObject& go = rect.gameObject();
    if (rect.canvas() == nullptr) {
        return "is not on a canvas";
    }
    if (CanvasGroup::EffectiveAlpha(go) <= 0.0f) {
        return "is faded out (its canvas group's alpha is 0)";
    }
    // The camera comes from the root canvas, since the element may sit on a nested one. A null
    // camera is passed on as it is to the screen conversion.
    const Canvas* canvas = rect.canvas()->rootCanvas();
    const Camera* cam = canvas != nullptr ? canvas->camera() : nullptr;
    const std::array<glm::vec3, 4> corners = rect.GetWorldCorners();
    // Starts as an inverted box so that the first corner sets both ends. A rotated element gets
    // the upright box that encloses it.
    glm::vec2 lo{1e30f};
    glm::vec2 hi{-1e30f};
    for (const glm::vec3& corner : corners) {
        const glm::vec2 s = RectTransform::WorldToScreenPoint(cam, corner);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    e.screen = (lo + hi) * 0.5f;
    e.point = UIQuery::ToReference(e.screen);
    // Screen y grows upwards and reference y downwards, so the top left corner pairs lo.x with
    // hi.y. On a 1080 x 1920 screen, lo (100, 200) and hi (300, 260) give the top left (100, 1660)
    // and the size (200, 60).
    const glm::vec2 refTopLeft = UIQuery::ToReference({lo.x, hi.y});
    const glm::vec2 refBottomRight = UIQuery::ToReference({hi.x, lo.y});
    e.topLeft = refTopLeft;
    e.size = refBottomRight - refTopLeft;
    // Written as a negated comparison so that a NaN extent is refused as well.
    if (!(hi.x - lo.x > 0.0f) || !(hi.y - lo.y > 0.0f)) {
        return "has zero size";
    }
    if (snap.drawsSomething.count(&go) == 0) {
        return "draws nothing (transparent, or an empty text)";
    }
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Any overlap is enough, so the centre may still lie outside: on a screen 1080 wide, an
    // element from x = 1000 to 1200 is shown, but its centre at 1100 makes EvaluateTap answer
    // OffScreen.
    if (hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= w || lo.y >= h) {
        return "is off screen at " + Format(e.point);
    }
    return {};
}

// Collider centres are in the object's local space and go through its transform. A box is
// preferred over a sphere when the object has both.
glm::vec3 WorldPoint(const GameObject& go) {
    if (const auto* box = go.GetComponent<BoxCollider>()) {
        return go.transform().TransformPoint(box->center);
    }
    if (const auto* sphere = go.GetComponent<SphereCollider>()) {
        return go.transform().TransformPoint(sphere->center);
    }
    return go.transform().position();
}

// Whether the object, or one under it, shows a picture in the world or can be hit by a ray.
bool WorldVisible(const GameObject& go) {
    if (!go.activeInHierarchy()) {
        return false;
    }
    // Looks at the components one by one instead of fetching the first sprite, because that one
    // may be disabled or transparent while a later one shows.
    for (int i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.GetComponentAt(i);
        if (!c.enabled()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&c);
            sprite != nullptr && sprite->color.a > 0.0f) {
            return true;
        }
        if (dynamic_cast<const Collider*>(&c) != nullptr) {
            return true;
        }
    }
    for (int i = 0; i < go.ChildCount(); ++i) {
        if (WorldVisible(go.ChildAt(i))) {
            return true;
        }
    }
    return false;
}

std::string ShowWorld(const GameObject& go, Element& e) {
    if (!WorldVisible(go)) {
        return "shows nothing (no sprite or collider on it or under it)";
    }
    const Camera* cam = Camera::main();
    if (cam == nullptr) {
        return "is in the world, and no main camera shows it";
    }
    // The point tested is the object's own, even when the sprite or collider that makes it visible
    // belongs to a child.
    const glm::vec3 s = cam->WorldToScreenPoint(WorldPoint(go));
    e.world = true;
    e.screen = {s.x, s.y};
    e.point = UIQuery::ToReference(e.screen);
    e.topLeft = e.point;
    // Tested before the screen bounds because a point behind a camera can still project to
    // coordinates inside the screen.
    if (!(s.z > 0.0f)) {
        return "is behind the camera";
    }
    if (!OnScreen(e.screen)) {
        return "is off screen at " + Format(e.point);
    }
    return {};
}

// Why the object is not shown (empty when it is), filling the element.
std::string Show(const Snapshot& snap, GameObject& go, Element& e) {
    // Object and path are set before any check, since the messages about hidden objects need the
    // path too.
    e.object = &go;
    e.path = UIQuery::PathOf(go);
    if (!go.activeInHierarchy()) {
        if (!go.activeSelf()) {
            return "is inactive";
        }
        // The object itself is switched on, so the cause is above it: climbs to the nearest
        // ancestor that is switched off and names that one.
        const GameObject* off = go.Parent();
        while (off != nullptr && off->activeSelf()) {
            off = off->Parent();
        }
        return "is inactive (" + (off != nullptr ? off->name() : std::string("a parent")) +
               " is off)";
    }
    // The RectTransform alone decides the branch: an object that has one but no canvas is reported
    // as a UI element off its canvas, and its colliders are not considered.
    const auto* rect = UIRegistry::First<RectTransform>(go, UIRegistry::kRectTransform);
    std::string why = rect != nullptr ? ShowUI(snap, *rect, e) : ShowWorld(go, e);
    if (why.empty()) {
        FillText(e);
    }
    return why;
}

// What the pointer would do at the element's centre.
void EvaluateTap(const Snapshot& snap, Element& e) {
    // Needs the object, world and screen values that Show filled in. The cases are tried in order
    // and the first that fits settles the answer.
    e.coveredBy.clear();
    if (!OnScreen(e.screen)) {
        e.tap = Tap::OffScreen;
        return;
    }
    Graphic* top = UIDrawList::RaycastTop(e.screen);
    if (e.world) {
        // A target drawn over the point covers it; a clear touch layer passes taps on to the
        // world.
        if (top != nullptr && snap.drawn.count(top) != 0) {
            e.tap = Tap::Covered;
            e.coveredBy = UIQuery::PathOf(top->gameObject());
        } else {
            e.tap = Tap::Takes;
        }
        return;
    }
    const GameObject& self = *e.object;
    // A hit inside the element is not an obstacle, so this comes before any comparison of drawing
    // order.
    if (top != nullptr && IsUnder(&top->gameObject(), self)) {
        e.tap = &top->gameObject() == &self ? Tap::Takes : Tap::Child;
        return;
    }
    // Covers a caption whose button, further up, takes the pointer: a tap on the caption still
    // works the button.
    if (top != nullptr && IsUnder(&self, top->gameObject())) {
        e.tap = Tap::Parent;
        return;
    }
    // The element's own place in the drawing order: its last graphic, or one under it.
    int last = -1;
    // Becomes true when an active raycast target of the element contains the point although the
    // raycast picked none of its graphics. That tells LetsThrough from an element that has no
    // target there.
    bool ownTargetHere = false;
    for (const auto& [graphic, index] : snap.order) {
        if (!IsUnder(&graphic->gameObject(), self)) {
            continue;
        }
        // The map is unordered, hence the maximum. Without any graphic last stays -1, and every
        // ranked target then counts as drawn over the element.
        last = std::max(last, index);
        if (graphic->raycastTarget && graphic->gameObject().activeInHierarchy()) {
            Canvas* canvas = graphic->canvas();
            Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
            const Camera* cam = root != nullptr ? root->camera() : nullptr;
            ownTargetHere =
                ownTargetHere || graphic->rectTransform().ContainsScreenPoint(e.screen, cam);
        }
    }
    if (top != nullptr) {
        const auto it = snap.order.find(top);
        // Only a target drawn later covers the element. With the element's graphics at 4 and 7, a
        // target at 9 covers it, while one at 2 lies beneath and is ignored.
        if (it != snap.order.end() && it->second > last) {
            e.tap = Tap::Covered;
            e.coveredBy = UIQuery::PathOf(top->gameObject());
            return;
        }
    }
    e.tap = ownTargetHere ? Tap::LetsThrough : Tap::Through;
}

std::string Quoted(std::string_view path) {
    return "@" + std::string(path);
}

// Every object at the path and whether it is shown; `error` when the path cannot name anything.
struct Candidates {
    // Both lists keep the order of the hierarchy walk, so the first entry used in messages is the
    // first match in the scene.
    std::vector<Element> shown;
    std::vector<std::pair<Element, std::string>> hidden;  // with why
    std::string error;
};

Candidates Gather(const Snapshot& snap, std::string_view path) {
    Candidates c;
    const std::vector<std::string_view> names = SplitPath(path);
    // An empty name would match only unnamed objects, so "", "/a", "a/" and "a//b" are refused as
    // malformed instead of being reported as not found.
    if (path.empty() ||
        std::any_of(names.begin(), names.end(), [](std::string_view n) { return n.empty(); })) {
        c.error = "'" + std::string(path) + "' is not a path (NAME or Parent/NAME)";
        return c;
    }
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        c.error = "there is no scene";
        return c;
    }
    std::vector<GameObject*> found;
    for (Transform* root : scene->roots()) {
        Collect(root->gameObject(), names, found);
    }
    for (GameObject* go : found) {
        // An object on its way out counts as gone: if it was the only match, the answer is that
        // nothing has the name, not that it is hidden.
        if (go->IsDestroying()) {
            continue;
        }
        Element e;
        if (std::string why = Show(snap, *go, e); why.empty()) {
            c.shown.push_back(std::move(e));
        } else {
            c.hidden.emplace_back(std::move(e), std::move(why));
        }
    }
    return c;
}

// Meant for the case where no candidate is shown. Several hidden objects are summed up by their
// number and the reason of the first one.
std::string NotShown(std::string_view path, const Candidates& c) {
    if (!c.error.empty()) {
        return c.error;
    }
    if (c.hidden.empty()) {
        return "nothing is named " + Quoted(path);
    }
    const auto& [first, why] = c.hidden.front();
    std::string message = first.path + " " + why;
    if (c.hidden.size() > 1) {
        message = Quoted(path) + " is not shown: " + std::to_string(c.hidden.size()) +
                  " objects by that name, none shown (" + message + ", ...)";
    }
    return message;
}

// The first element's path with the nearest ancestor none of the others has: a path that
// names it alone ("FieldPane8/unlockButton").
std::string Distinguishing(const std::vector<Element>& shown) {
    // Needs at least one element. Names are compared, not objects, because a path can tell
    // elements apart only by name. Two buttons of the same name under one parent share every
    // ancestor, so the result is empty and Ambiguous gives no example.
    const GameObject& first = *shown.front().object;
    for (const GameObject* up = first.Parent(); up != nullptr; up = up->Parent()) {
        bool shared = false;
        for (std::size_t i = 1; i < shown.size() && !shared; ++i) {
            for (const GameObject* other = shown[i].object->Parent(); other != nullptr;
                 other = other->Parent()) {
                if (other->name() == up->name()) {
                    shared = true;
                    break;
                }
            }
        }
        if (!shared) {
            return up->name() + "/" + first.name();
        }
    }
    return {};
}

std::string Ambiguous(std::string_view path, const std::vector<Element>& shown) {
    std::string message =
        Quoted(path) + " names " + std::to_string(shown.size()) + " shown elements (";
    // Three paths at most keep the message readable; an ellipsis stands for the rest.
    for (std::size_t i = 0; i < shown.size() && i < 3; ++i) {
        message += (i > 0 ? ", " : "") + shown[i].path;
    }
    message += shown.size() > 3 ? ", ...)" : ")";
    const std::string example = Distinguishing(shown);
    return message + "; name a parent too" + (example.empty() ? "" : ", as in @" + example);
}

void WalkShown(const Snapshot& snap, GameObject& go, std::vector<Element>& out) {
    if (!go.activeInHierarchy()) {
        return;
    }
    if (UIRegistry::First<RectTransform>(go, UIRegistry::kRectTransform) != nullptr) {
        Element e;
        // A failed check drops only this element. The children are still visited, since a panel
        // that has zero size or lies off screen may hold a child that is shown.
        if (Show(snap, go, e).empty()) {
            EvaluateTap(snap, e);
            out.push_back(std::move(e));
        }
    }
    for (int i = 0; i < go.ChildCount(); ++i) {
        WalkShown(snap, go.ChildAt(i), out);
    }
}

// Rounds in double, so that 12.34 becomes 12.3 and prints that way in JSON; a float widened to
// double would drag a tail of digits along.
double Tenth(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

}  // namespace

// Scales and flips y. On a 540 x 960 screen, (540, 1330) becomes x = 270 and y = (1920 - 1330) /
// 1920 * 960 = 295.
glm::vec2 UIQuery::ToScreen(glm::vec2 p) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {p.x / kReferenceWidth * w, (kReferenceHeight - p.y) / kReferenceHeight * h};
}

glm::vec2 UIQuery::ToReference(glm::vec2 s) {
    // At least 1, so that a screen without a size cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return {s.x / w * kReferenceWidth, kReferenceHeight - s.y / h * kReferenceHeight};
}

std::string UIQuery::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

UIQuery::Lookup UIQuery::Find(std::string_view path) {
    const Snapshot snap;
    Candidates c = Gather(snap, path);
    // The tap is worked out only for a single match, as it needs a raycast and a pass over all
    // ranked graphics.
    if (c.shown.size() == 1) {
        EvaluateTap(snap, c.shown.front());
        return {std::move(c.shown.front()), {}};
    }
    return {std::nullopt, c.shown.empty() ? NotShown(path, c) : Ambiguous(path, c.shown)};
}

UIQuery::Lookup UIQuery::FindTappable(std::string_view path) {
    Lookup found = Find(path);
    if (!found) {
        return found;
    }
    const Element& e = *found.element;
    std::string why;
    // Lists every Tap value without a default, so a compiler can warn when a new one is added and
    // not handled here.
    switch (e.tap) {
        case Tap::Takes:
        case Tap::Child:
        case Tap::Parent:
        case Tap::Through:
            return found;
        case Tap::Covered:
            why = e.path + " is covered by " + e.coveredBy + " at " + Format(e.point);
            break;
        case Tap::LetsThrough:
            why = e.path + " lets the pointer through at " + Format(e.point) +
                  " (a canvas group does not block raycasts)";
            break;
        case Tap::OffScreen:
            why = e.path + " has its centre off screen at " + Format(e.point);
            break;
    }
    return {std::nullopt, why};
}

bool UIQuery::IsHidden(std::string_view path, std::string* why) {
    const Snapshot snap;
    const Candidates c = Gather(snap, path);
    std::string complaint;
    // The complaint stays empty in just one case: matches exist and all are hidden. A malformed
    // path or a missing scene therefore gives false, not "hidden".
    if (!c.error.empty()) {
        complaint = c.error;
    } else if (!c.shown.empty()) {
        complaint = c.shown.front().path + " is shown at " + Format(c.shown.front().point);
    } else if (c.hidden.empty()) {
        complaint = "nothing is named " + Quoted(path);
    }
    // Written on success too, which clears whatever the caller's string held before.
    if (why != nullptr) {
        *why = complaint;
    }
    return complaint.empty();
}

std::vector<UIQuery::Element> UIQuery::ShownElements() {
    std::vector<Element> out;
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return out;
    }
    const Snapshot snap;
    for (Transform* root : scene->roots()) {
        WalkShown(snap, root->gameObject(), out);
    }
    return out;
}

std::string UIQuery::DumpJsonLines() {
    std::string out;
    for (const Element& e : ShownElements()) {
        nlohmann::ordered_json line;
        line["path"] = e.path;
        line["rect"] = {Tenth(e.topLeft.x), Tenth(e.topLeft.y), Tenth(e.size.x), Tenth(e.size.y)};
        // Text borrowed from a child is left out, so a caption appears on its own line and is not
        // repeated for each panel around it.
        if (e.text && e.ownText) {
            line["text"] = *e.text;
        }
        // Narrower than tappable(): a panel whose button takes the pointer, or a caption on a
        // button, gives false here.
        line["taps"] = e.tap == Tap::Takes;
        if (e.interactable) {
            line["interactable"] = *e.interactable;
        }
        if (!e.coveredBy.empty()) {
            line["coveredBy"] = e.coveredBy;
        }
        // An indent of -1 keeps the object on one line. The replace handler swaps invalid UTF-8
        // for a replacement character where dump would otherwise throw.
        out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += '\n';
    }
    return out;
}
