/*
 * Supplies the building blocks that the screen layouts are assembled from. Rect and Stretch create
 * and place an object, the Add helpers give it an image or a text, and the button, bar and panel
 * helpers combine these into whole widgets. The helpers return references, so a caller can go on
 * adjusting the result, hang children under it or store it in a component. No click action is
 * bound here; that is left to the caller.
 */
#include "scene/LayoutKit.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIView.h"
#include "world/AutoLocalization.h"

using glm::vec2;

// Both anchors sit on one point, so the size delta is the real size and does not follow the
// parent's. The position runs from that anchor point to the pivot: with anchor and pivot {0.5, 0},
// position {0, 300} and size {1000, 150}, the rectangle spans 300 to 450 above the parent's foot.
RectTransform& LayoutKit::Rect(Scene& scene, const std::string& name, Transform& parent,
                               vec2 anchor, vec2 pos, vec2 size, vec2 pivot) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(pos);
    return rect;
}

RectTransform& LayoutKit::Stretch(Scene& scene, const std::string& name, Transform& parent) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

Image& LayoutKit::AddImage(RectTransform& rect, const std::string& sprite, bool raycast,
                           Color color) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = raycast;
    image.SetColor(color);
    return image;
}

// The border widths keep the sprite's edges and corners unstretched, so one small sprite serves
// plates of many sizes.
Image& LayoutKit::AddSliced(RectTransform& rect, const std::string& sprite, glm::vec4 border,
                            bool raycast) {
    Image& image = AddImage(rect, sprite, raycast);
    image.type = Image::Type::Sliced;
    image.border = border;
    return image;
}

Text& LayoutKit::AddText(RectTransform& rect, std::string_view text, int size, Color color,
                         Text::Alignment alignment) {
    Text& label = AddParagraph(rect, text, size, color, alignment);
    // Replaces the paragraph's overflow settings, so a figure or short caption is not wrapped or
    // cut at the rectangle's edge.
    label.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = Text::VerticalOverflow::Overflow;
    // Figures grow (counts, amounts, prices): they shrink to stay inside their rectangle.
    label.bestFit = true;
    return label;
}

Text& LayoutKit::AddParagraph(RectTransform& rect, std::string_view text, int size, Color color,
                              Text::Alignment alignment) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.alignment = alignment;
    // Texts lie over buttons, and a caption that caught the raycast would come between the finger
    // and the button's own image.
    label.raycastTarget = false;
    // Words run longer in one language than in the other: too long for the rectangle, they are
    // drawn smaller rather than past it.
    label.bestFit = true;
    return label;
}

Text& LayoutKit::Label(Scene& scene, const std::string& name, Transform& parent, vec2 anchor,
                       vec2 pos, vec2 size, std::string_view text, int fontSize, Color color,
                       Text::Alignment alignment) {
    return AddText(Rect(scene, name, parent, anchor, pos, size), text, fontSize, color, alignment);
}

Image& LayoutKit::Icon(Scene& scene, const std::string& name, Transform& parent, vec2 anchor,
                       vec2 pos, vec2 size, const std::string& sprite) {
    return AddImage(Rect(scene, name, parent, anchor, pos, size), sprite);
}

// Returns the fill, not the background, because the fill amount is what callers change later. The
// fill starts empty and stretches over the background; at 0.25, a bar 200 wide shows 50.
Image& LayoutKit::Bar(Scene& scene, const std::string& name, Transform& parent, vec2 pos,
                      vec2 size) {
    RectTransform& back = Rect(scene, name, parent, vec2(0.5f), pos, size);
    AddSliced(back, "ui_bar_bg", kBarBorder);
    RectTransform& fillRect = Stretch(scene, "fill", back.transform());
    Image& fill = AddImage(fillRect, "ui_bar_fill");
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    return fill;
}

// Returns the same label so that the call can wrap the one that creates it. It is meant for fixed
// words; a text that code rewrites, such as a count, is created without it.
Text& LayoutKit::Localised(Text& label) {
    label.gameObject().AddComponent<AutoLocalization>();
    return label;
}

Button& LayoutKit::MakeButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor,
                              vec2 pos, vec2 size, const std::string& sprite,
                              std::string_view caption, int fontSize) {
    RectTransform& rect = Rect(scene, name, parent, anchor, pos, size);
    // The round sprite is drawn whole, while other sprites are sliced with the shared button
    // border. The choice rests on this exact name. Either way the image takes raycasts, which the
    // button needs to be tapped.
    if (sprite == "ui_button_round") {
        AddImage(rect, sprite, true);
    } else {
        AddSliced(rect, sprite, kButtonBorder, true);
    }
    Button& button = rect.gameObject().AddComponent<Button>();
    // Without a caption no child is created, which leaves the face free for icons and labels that
    // the caller places.
    if (!caption.empty()) {
        Localised(Label(scene, "caption", rect.transform(), vec2(0.5f), vec2(0.0f, 4.0f), size,
                        caption, fontSize, kLight));
    }
    return button;
}

Button& LayoutKit::IconButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor,
                              vec2 pos, const std::string& icon, std::string_view caption) {
    Button& button = MakeButton(scene, name, parent, anchor, pos, vec2(150.0f), "ui_button_round");
    Icon(scene, "icon", button.transform(), vec2(0.5f), vec2(0.0f, 6.0f), vec2(96.0f), icon);
    // The caption on a dark plate: white alone gets lost on the grass and the fences.
    RectTransform& plate = Rect(scene, "caption", button.transform(), vec2(0.5f),
                                vec2(0.0f, -98.0f), vec2(130.0f, 52.0f));
    AddSliced(plate, "ui_counter", kCounterBorder);
    Localised(AddText(plate, caption, 36, kLight));
    return button;
}

// The dim covers the whole parent and takes raycasts, so taps beside the panel's content do not
// reach what lies under it. The view comes back through the reference parameter, since the return
// value is the root that the content is built on.
RectTransform& LayoutKit::Panel(Scene& scene, const std::string& name, Transform& parent,
                                UIView*& view) {
    RectTransform& root = Stretch(scene, name, parent);
    AddImage(root, "", true, kPanelDim);
    root.gameObject().AddComponent<CanvasGroup>();
    view = &root.gameObject().AddComponent<UIView>();
    view->showScaleFrom = 0.9f;
    view->hideScaleTo = 0.9f;
    return root;
}

// Only the look is built; the caller has to bind the click that closes its panel.
Button& LayoutKit::CloseButton(Scene& scene, Transform& parent, vec2 anchor, vec2 pos) {
    Button& close =
        MakeButton(scene, "closeButton", parent, anchor, pos, {130, 130}, "ui_button_round");
    Icon(scene, "icon", close.transform(), vec2(0.5f), {0, 4}, {96, 96}, "icon_close");
    return close;
}
