/*
 * Flattens the root canvases into two lists: the items to draw, and the graphics a pointer may
 * hit. Both go depth first through each canvas with the same walker, which carries group alpha and
 * raycast blocking down the tree. The draw list keeps the walk's order, and the target list is
 * reversed. Build updates the canvases before it reads them, while RaycastTargets takes them as
 * they stand. Draw items point at live graphics, canvases and text runs, so a list must not
 * outlive them.
 */
#include "platform/engine/UIDrawList.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace {

// One list shared by Build and RaycastTargets to reuse its memory; a call nested inside a walk
// would change it under the outer loop.
std::vector<Canvas*>& CanvasScratch() {
    static std::vector<Canvas*> list;
    return list;
}

bool CanvasVisible(const Canvas& canvas) {
    if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        return true;
    }
    // Outside overlay mode a canvas needs an active camera that sees its layer. Only the canvas
    // object's own layer is tested, not those of its children.
    const Camera* cam = canvas.camera();
    return cam != nullptr && cam->isActiveAndEnabled() && cam->Sees(canvas.gameObject().layer());
}

// Walks a canvas's hierarchy in drawing order; visit(graphic, groupAlpha, blocks).
template <class Visit>
void WalkGraphics(Transform& t, float alpha, bool blocks, Visit& visit) {
    GameObject& go = t.gameObject();
    // An inactive object cuts off its whole subtree.
    if (!go.activeInHierarchy()) {
        return;
    }
    // alpha and blocks are passed by value, so a group affects its own object and descendants but
    // not its siblings. Under a parent alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 if it
    // ignores parent groups.
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // An object's own graphics come before its children, so children are drawn over their parent.
    for (int i = 0; i < go.componentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&go.GetComponentAt(i))) {
            if (graphic->isActiveAndEnabled()) {
                visit(*graphic, alpha, blocks);
            }
        }
    }
    for (int i = 0; i < t.childCount(); ++i) {
        WalkGraphics(t.GetChild(i), alpha, blocks, visit);
    }
}

void FillGeometry(const Graphic& graphic, const Camera* cam, UIDrawItem& item) {
    const RectTransform& r = graphic.rectTransform();
    const std::array<glm::vec3, 4> world = r.GetWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        item.corners[i] = RectTransform::WorldToScreenPoint(cam, world[i]);
    }
    // The box around all four corners; for a rotated rectangle it is larger than the rectangle
    // itself.
    item.min = glm::min(glm::min(item.corners[0], item.corners[1]),
                        glm::min(item.corners[2], item.corners[3]));
    item.max = glm::max(glm::max(item.corners[0], item.corners[1]),
                        glm::max(item.corners[2], item.corners[3]));
    const float width = r.rect().width();
    // Measured as the length of the edge between corners 0 and 3, not as a difference in x, so
    // rotation on screen does not shrink it. A rectangle 200 units wide that covers 300 pixels
    // gets a scale of 1.5.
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
    // Must come before the walk, which reads the corners and scales of the updated canvases.
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*>& canvases = CanvasScratch();
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        if (!CanvasVisible(*canvas)) {
            continue;
        }
        const Camera* cam = canvas->camera();
        auto visit = [&](Graphic& graphic, float alpha, bool) {
            UIDrawItem item;
            item.graphic = &graphic;
            item.canvas = canvas;
            item.sortingOrder = canvas->sortingOrder;
            item.color = graphic.color() * graphic.tint();
            item.color.a *= alpha;
            // Fully faded graphics are not drawn, yet they can still be hit, since RaycastTargets
            // does not look at colour.
            if (item.color.a <= 0.0f) {
                return;
            }
            if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
                item.kind = UIDrawItem::Kind::Image;
                item.sprite = image->sprite;
                item.imageType = image->type;
                item.fillMethod = image->fillMethod;
                // The fill amount counts only for filled images; the other types take 1, so a
                // leftover 0 there does not drop the image.
                item.fillAmount = image->type == Image::Type::Filled ? image->fillAmount() : 1.0f;
                if (item.fillAmount <= 0.0f) {
                    return;
                }
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                item.fillFraction = image->FillFraction();
                item.border = image->border;
            } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
                if (text->text().empty()) {
                    return;
                }
                item.kind = UIDrawItem::Kind::Text;
                // A pointer to the text's own runs, not a copy: it holds only while the Text lives
                // and keeps them.
                item.runs = &text->runs();
                item.textVersion = text->version();
                item.alignment = text->alignment;
                item.horizontalOverflow = text->horizontalOverflow;
                item.verticalOverflow = text->verticalOverflow;
                item.lineSpacing = text->lineSpacing;
                item.font = text->font;
            } else {
                // A graphic that is neither image nor text adds no draw item, but may still be a
                // raycast target.
                return;
            }
            FillGeometry(graphic, cam, item);
            if (item.kind == UIDrawItem::Kind::Text) {
                // Has to follow FillGeometry, which sets pixelScale: size 40 at scale 1.5 gives 60
                // pixels.
                item.fontPixels = static_cast<float>(static_cast<const Text&>(graphic).fontSize()) *
                                  item.pixelScale;
            }
            out.push_back(item);
        };
        WalkGraphics(canvas->transform(), 1.0f, true, visit);
    }
}

void UIDrawList::RaycastTargets(std::vector<Target>& out) {
    out.clear();
    std::vector<Canvas*>& canvases = CanvasScratch();
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        const Camera* cam = canvas->camera();
        // Without its camera, such a canvas has nothing to relate screen points to its graphics.
        if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera && cam == nullptr) {
            continue;
        }
        auto visit = [&](Graphic& graphic, float, bool blocks) {
            if (graphic.raycastTarget && blocks) {
                out.push_back({&graphic, cam});
            }
        };
        WalkGraphics(canvas->transform(), 1.0f, true, visit);
    }
    // The walk ends with what is drawn last, so reversing puts the topmost graphic first.
    std::reverse(out.begin(), out.end());
}
