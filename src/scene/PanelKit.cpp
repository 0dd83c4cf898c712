/*
 * Offers free functions that create rectangles, images, texts, buttons and full-screen panels
 * under a given parent. Rect, Stretch and Band each make an object; the other functions dress one
 * of these with components and return the part a caller is likely to adjust. It closely follows
 * LayoutKit, with two differences in behaviour to keep in mind when moving code between them:
 * texts here keep their font size instead of shrinking to fit, and captions are not localised.
 */
#include "scene/PanelKit.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"

namespace PanelKit {

RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size, vec2 pivot) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    // Both anchors are the same point, so the size does not follow the parent's; only the place of
    // the anchor does.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

RectTransform& Stretch(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    // Unlike Rect, this takes its size from the parent and changes with it, so no size or position
    // is passed.
    rect.StretchToParent();
    return rect;
}

RectTransform& Band(Scene& scene, const std::string& name, Transform& parent, float y,
                    float height) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    // The anchors span the parent's top edge, so the zero width below means exactly as wide as the
    // parent. The y passed in counts downwards from that edge to the band's centre, hence the
    // minus sign: y 200 with height 100 covers 150 to 250 below the top.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -y});
    return rect;
}

Image& AddImage(RectTransform& rect, const std::string& sprite, bool raycast, Color color) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    // When this is false, taps pass through the picture to whatever lies under it.
    image.raycastTarget = raycast;
    image.SetColor(color);
    return image;
}

Image& AddSliced(RectTransform& rect, const std::string& sprite, glm::vec4 border, bool raycast) {
    Image& image = AddImage(rect, sprite, raycast);
    // The border only has an effect in sliced mode, so the type and the border are set together.
    image.type = Image::Type::Sliced;
    image.border = border;
    return image;
}

Text& AddText(RectTransform& rect, std::string_view text, int size, Color color,
              Text::Alignment alignment) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.alignment = alignment;
    // Overflow in both directions means a long text is neither wrapped nor cut but runs past its
    // rectangle, which then serves only to align it. Callers must leave room for the longest text.
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    label.raycastTarget = false;
    return label;
}

Text& Label(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, std::string_view text, int fontSize, Color color,
            Text::Alignment alignment) {
    return AddText(Rect(scene, name, parent, anchor, pos, size), text, fontSize, color, alignment);
}

Image& Icon(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, const std::string& sprite) {
    return AddImage(Rect(scene, name, parent, anchor, pos, size), sprite);
}

Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                   vec2 size, const std::string& sprite, std::string_view caption, int fontSize) {
    RectTransform& rect = Rect(scene, name, parent, anchor, pos, size);
    // Only this exact sprite name is drawn whole; any other is treated as a nine-slice with 36
    // units kept at the left, bottom and right and 44 at the top. The image takes raycasts either
    // way, because the button depends on it for its clicks.
    if (sprite == "ui_button_round") {
        AddImage(rect, sprite, true);
    } else {
        AddSliced(rect, sprite, {36, 36, 36, 44}, true);
    }
    Button& button = rect.gameObject().AddComponent<Button>();
    // An empty caption creates no child, which leaves the face free for an icon, as in
    // CloseButton. Otherwise the label gets the button's full size and sits 4 units above its
    // centre.
    if (!caption.empty()) {
        Label(scene, "caption", rect.transform(), vec2(0.5f), vec2(0.0f, 4.0f), size, caption,
              fontSize, kLight);
    }
    return button;
}

Button& CloseButton(Scene& scene, Transform& parent, vec2 anchor, vec2 pos) {
    // Returned without a listener, so it does nothing until the caller connects it.
    Button& close =
        MakeButton(scene, "closeButton", parent, anchor, pos, {130, 130}, "ui_button_round");
    Icon(scene, "icon", close.transform(), vec2(0.5f), {0, 4}, {96, 96}, "icon_close");
    return close;
}

RectTransform& Panel(Scene& scene, const std::string& name, Transform& parent, UIView*& view) {
    RectTransform& root = Stretch(scene, name, parent);
    // A dark tint at 62% opacity over the whole parent; taking raycasts, it holds back taps meant
    // for what lies beneath.
    AddImage(root, "", true, Color{0.08f, 0.06f, 0.04f, 0.62f});
    root.gameObject().AddComponent<CanvasGroup>();
    // Set before returning, so the caller's pointer is valid as soon as Panel ends. The root is
    // still active then, and a panel that should start closed has to be deactivated by the caller.
    view = &root.gameObject().AddComponent<UIView>();
    view->showScaleFrom = 0.9f;
    view->hideScaleTo = 0.9f;
    return root;
}

}  // namespace PanelKit
