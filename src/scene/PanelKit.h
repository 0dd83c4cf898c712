#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class Image;
class RectTransform;
class Scene;
class Transform;
class UIView;

// The pieces the panels over the farm are built from (the shop, the sale, the seed help), in
// the look of the game's other screens: rectangles, pictures, texts, buttons, the palette and
// the full-screen panel with its view.
namespace PanelKit {

using glm::vec2;

inline const Color kInk{0.27f, 0.16f, 0.07f, 1.0f};  // dark brown on the light cards
inline const Color kLight = Color::White();
inline const Color kGold{1.0f, 0.86f, 0.3f, 1.0f};

// A rectangle under `parent`: anchored at `anchor` (min = max), placed at `pos` from it.
RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                    vec2 size, vec2 pivot = vec2(0.5f));
RectTransform& Stretch(Scene& scene, const std::string& name, Transform& parent);
// A band as wide as its parent, `height` high, its centre `y` below the parent's top.
RectTransform& Band(Scene& scene, const std::string& name, Transform& parent, float y,
                    float height);
Image& AddImage(RectTransform& rect, const std::string& sprite, bool raycast = false,
                Color color = Color::White());
Image& AddSliced(RectTransform& rect, const std::string& sprite, glm::vec4 border,
                 bool raycast = false);
Text& AddText(RectTransform& rect, std::string_view text, int size, Color color,
              Text::Alignment alignment = Text::Alignment::MiddleCenter);
Text& Label(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, std::string_view text, int fontSize, Color color,
            Text::Alignment alignment = Text::Alignment::MiddleCenter);
Image& Icon(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
            vec2 size, const std::string& sprite);
// A sprite button with an optional caption.
Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, vec2 anchor, vec2 pos,
                   vec2 size, const std::string& sprite, std::string_view caption = {},
                   int fontSize = 48);
// The round close button with its cross.
Button& CloseButton(Scene& scene, Transform& parent, vec2 anchor, vec2 pos);
// A full-screen panel under `parent`: a dimmed backdrop that takes every touch meant for what
// lies under it, a canvas group and a view that fades and scales it in and out. The caller
// deactivates it once it is built (the panel starts closed).
RectTransform& Panel(Scene& scene, const std::string& name, Transform& parent, UIView*& view);

template <class T, class F>
void OnClick(Button& button, T& target, F action) {
    button.onClick.AddListener([ref = Ref<T>(&target), action] {
        if (ref) {
            (ref.Get()->*action)();
        }
    });
}

}  // namespace PanelKit
