/*
 * Flattens the registered UI graphics into draw items in screen pixels, and walks the same
 * registry backwards to find what the pointer hits. Build brings the layout up to date, then
 * evaluates the groups of each visible canvas, skips what would show nothing and copies the rest
 * into items. The two pointer functions share one walk that takes a visitor, so the full target
 * list and the topmost hit follow the same order and filters. That walk does not call for a layout
 * itself. Both directions use one scratch list of group states, refilled for each canvas.
 */
#include "platform/engine/ui/UIDrawList.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIRegistry.h"
#include "platform/engine/world/Camera.h"

namespace {

// One list kept between calls so its capacity is reused. A walk in progress depends on its
// contents, so a visitor must not start another Build or raycast.
std::vector<UIRegistry::GroupState>& GroupScratch() {
    static std::vector<UIRegistry::GroupState> states;
    return states;
}

bool CanvasVisible(const Canvas& canvas) {
    if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        return true;
    }
    // Any mode but overlay needs a camera that is active, enabled and sees the canvas object's
    // layer.
    const Camera* cam = canvas.camera();
    return cam != nullptr && cam->isActiveAndEnabled() && cam->Sees(canvas.gameObject().layer());
}

const Canvas* CanvasOf(const UIRegistry::CanvasEntry& entry) {
    // The entry holds a handle, not a pointer; callers check the lookup for null.
    return static_cast<const Canvas*>(EngineObject::Find(entry.canvas));
}

Graphic* GraphicOf(const UIRegistry::Item& item) {
    return static_cast<Graphic*>(EngineObject::Find(item.graphic));
}

UIRegistry::GroupState StateOf(const UIRegistry::Item& item,
                               const std::vector<UIRegistry::GroupState>& groups) {
    // A negative index means the graphic is under no group: full alpha, and it takes the pointer.
    return item.group >= 0 ? groups[static_cast<std::size_t>(item.group)]
                           : UIRegistry::GroupState{1.0f, true};
}

void FillGeometry(const Graphic& graphic, const Camera* cam, UIDrawItem& item) {
    const RectTransform& r = graphic.rectTransform();
    const std::array<glm::vec3, 4> world = r.GetWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        item.corners[i] = RectTransform::WorldToScreenPoint(cam, world[i]);
    }
    // All four corners count, since rotation can make any of them the extreme one.
    item.min = glm::min(glm::min(item.corners[0], item.corners[1]),
                        glm::min(item.corners[2], item.corners[3]));
    item.max = glm::max(glm::max(item.corners[0], item.corners[1]),
                        glm::max(item.corners[2], item.corners[3]));
    const float width = r.rect().width();
    // Corners 0 and 3 are the ends of the bottom edge, so this length holds under rotation. A
    // rectangle 200 units wide that covers 300 pixels gets a scale of 1.5.
    const float pixelWidth = glm::length(item.corners[3] - item.corners[0]);
    item.pixelScale = width > 0.0f ? pixelWidth / width : 0.0f;
    if (width <= 0.0f) {
        // A zero-width rectangle still needs a scale for its text: take it from the transform.
        const glm::vec3 s = graphic.transform().lossyScale();
        item.pixelScale = s.x;
    }
}

}  // namespace

void UIDrawList::Build(std::vector<UIDrawItem>& out) {
    out.clear();
    // Comes before any geometry is read, because the corners are taken from the Transforms the
    // layout writes.
    Canvas::ForceUpdateCanvases();
    std::vector<UIRegistry::GroupState>& groups = GroupScratch();
    for (const UIRegistry::CanvasEntry& entry : UIRegistry::Canvases()) {
        const Canvas* canvas = CanvasOf(entry);
        if (canvas == nullptr || !CanvasVisible(*canvas)) {
            continue;
        }
        const Camera* cam = canvas->camera();
        // Refills the states for this canvas; the group indices of its items are looked up in them
        // below.
        UIRegistry::EvaluateGroups(entry, groups);
        for (std::int32_t i = entry.itemBegin; i < entry.itemEnd; ++i) {
            const UIRegistry::Item& registered = UIRegistry::ItemAt(i);
            if ((registered.role & (UIRegistry::kImage | UIRegistry::kText)) == 0) {
                continue;  // a graphic of another kind: hit by the pointer, drawn by nobody
            }
            const Graphic* graphic = GraphicOf(registered);
            if (graphic == nullptr) {
                continue;
            }
            UIDrawItem item;
            item.graphic = graphic;
            item.canvas = canvas;
            item.sortingOrder = canvas->sortingOrder;
            item.color = graphic->color() * graphic->tint();
            // A group alpha of 0.5 turns 0.8 into 0.4. A group at zero drops the item before any
            // geometry is computed.
            item.color.a *= StateOf(registered, groups).alpha;
            if (item.color.a <= 0.0f) {
                continue;
            }
            if ((registered.role & UIRegistry::kImage) != 0) {
                // The role bit is what vouches for this cast and for the Text casts below.
                const auto& image = static_cast<const Image&>(*graphic);
                item.kind = UIDrawItem::Kind::Image;
                item.sprite = image.sprite;
                item.imageType = image.type;
                item.fillMethod = image.fillMethod;
                // The fill amount counts only for filled images; other types get 1 so the test
                // below does not drop them.
                item.fillAmount = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
                if (item.fillAmount <= 0.0f) {
                    continue;
                }
                item.fillOrigin = image.fillOrigin;
                item.fillClockwise = image.fillClockwise;
                item.fillFraction = image.FillFraction();
                item.border = image.border;
            } else {
                const auto& text = static_cast<const Text&>(*graphic);
                if (text.text().empty()) {
                    continue;
                }
                item.kind = UIDrawItem::Kind::Text;
                // Parses now if the text changed. The item points into the label's own runs and
                // views its font name, so it must not outlive the label or be read after a change
                // to it.
                item.runs = &text.runs();
                item.textVersion = text.version();
                item.alignment = text.alignment;
                item.horizontalOverflow = text.horizontalOverflow;
                item.verticalOverflow = text.verticalOverflow;
                item.lineSpacing = text.lineSpacing;
                item.font = text.font;
            }
            // Left until the cheap rejections are done; the font sizes below need the pixelScale
            // it sets.
            FillGeometry(*graphic, cam, item);
            if (item.kind == UIDrawItem::Kind::Text) {
                const auto& text = static_cast<const Text&>(*graphic);
                item.fontPixels = static_cast<float>(text.fontSize()) * item.pixelScale;
                // Capped at the font size, so fitting never starts below its own minimum: font
                // size 20 with a minimum of 26 uses 20, or 30 pixels at a scale of 1.5.
                item.minFontPixels =
                    text.bestFit ? static_cast<float>(std::min(text.minFontSize, text.fontSize())) *
                                       item.pixelScale
                                 : 0.0f;
            }
            out.push_back(item);
        }
    }
}

namespace {

// Raycast targets front to back until visit says stop (true). Canvases through a camera that is
// missing take no pointer; alpha is not considered.
template <class Visit>
bool VisitRaycastTargetsFrontToBack(Visit&& visit) {
    std::vector<UIRegistry::GroupState>& groups = GroupScratch();
    const std::vector<UIRegistry::CanvasEntry>& canvases = UIRegistry::Canvases();
    for (auto e = canvases.rbegin(); e != canvases.rend(); ++e) {
        const Canvas* canvas = CanvasOf(*e);
        if (canvas == nullptr) {
            continue;
        }
        const Camera* cam = canvas->camera();
        // An overlay canvas may pass with a null camera, which the hit test reads as plain screen
        // pixels.
        if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera && cam == nullptr) {
            continue;
        }
        UIRegistry::EvaluateGroups(*e, groups);
        // The signed index lets the loop end when itemBegin is 0, by reaching -1.
        for (std::int32_t i = e->itemEnd - 1; i >= e->itemBegin; --i) {
            const UIRegistry::Item& registered = UIRegistry::ItemAt(i);
            Graphic* graphic = GraphicOf(registered);
            // The visitor is called last, so it sees only live graphics that accept the pointer
            // and are not let through by a group.
            if (graphic != nullptr && graphic->raycastTarget &&
                StateOf(registered, groups).blocks && visit(*graphic, cam)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void UIDrawList::RaycastTargets(std::vector<Target>& out) {
    out.clear();
    VisitRaycastTargetsFrontToBack([&](Graphic& graphic, const Camera* cam) {
        out.push_back({&graphic, cam});
        // Never stops the walk, so every target is listed.
        return false;
    });
}

Graphic* UIDrawList::RaycastTop(const glm::vec2& screen, const Camera** camera) {
    Graphic* hit = nullptr;
    const Camera* hitCamera = nullptr;
    VisitRaycastTargetsFrontToBack([&](Graphic& graphic, const Camera* cam) {
        if (!graphic.rectTransform().ContainsScreenPoint(screen, cam)) {
            return false;
        }
        // The walk runs front to back, so the first graphic containing the point is the topmost
        // and the walk can stop.
        hit = &graphic;
        hitCamera = cam;
        return true;
    });
    // Written on a miss as well, as null. A hit on an overlay canvas may also give null, so tell
    // the two apart by the returned graphic.
    if (camera != nullptr) {
        *camera = hitCamera;
    }
    return hit;
}
