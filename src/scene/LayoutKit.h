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

// What every screen's layout builds with: the palette, the sprites' nine-slice borders, and
// rectangles, pictures, texts, bars and buttons in the 1080 x 1920 portrait reference canvas.
// A layout class derives from it to use the helpers by their short names (HudLayout, ...).
class LayoutKit {
public:
    LayoutKit() = delete;

    // The palette.
    static constexpr Color kInk{0.27f, 0.16f, 0.07f, 1.0f};  // dark brown on the light cards
    static constexpr Color kLight = Color::White();
    static constexpr Color kGold{1.0f, 0.86f, 0.3f, 1.0f};          // coins waiting on a field
    static constexpr Color kPopupInk{0.36f, 0.22f, 0.12f, 1.0f};    // brown on the cream popups
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};           // behind a popup
    static constexpr Color kCoverGreen{0.36f, 0.62f, 0.29f, 1.0f};  // the new-cycle cover
    static constexpr Color kPanelDim{0.08f, 0.06f, 0.04f, 0.62f};   // behind the shop and cards

    // Nine-slice borders (left, bottom, right, top) of the UI sprites.
    static constexpr glm::vec4 kButtonBorder{36, 36, 36, 44};
    static constexpr glm::vec4 kPopupButtonBorder{36, 44, 36, 36};
    static constexpr glm::vec4 kPanelBorder{44, 44, 44, 44};
    static constexpr glm::vec4 kCounterBorder{36, 0, 36, 0};
    static constexpr glm::vec4 kStripBorder{36, 36, 36, 36};
    static constexpr glm::vec4 kBarBorder{20, 0, 20, 0};
    static constexpr glm::vec4 kRibbonBorder{60, 0, 60, 0};  // a title on the red ribbon

    // A rectangle under `parent`: anchored at `anchor` (min = max), placed at `pos` from it.
    static RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent,
                               glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                               glm::vec2 pivot = glm::vec2(0.5f));
    // A rectangle over the whole of its parent.
    static RectTransform& Stretch(Scene& scene, const std::string& name, Transform& parent);

    static Image& AddImage(RectTransform& rect, const std::string& sprite, bool raycast = false,
                           Color color = Color::White());
    static Image& AddSliced(RectTransform& rect, const std::string& sprite, glm::vec4 border,
                            bool raycast = false);

    // Text styles. A figure or caption: one line that shrinks to fit its rectangle (down to a
    // legible size, then cut with an ellipsis).
    static Text& AddText(RectTransform& rect, std::string_view text, int size, Color color,
                         Text::Alignment alignment = Text::Alignment::MiddleCenter);
    // A paragraph: wrapped to its rectangle's width; too long for the rectangle, it shrinks (down
    // to a legible size, then it is cut).
    static Text& AddParagraph(RectTransform& rect, std::string_view text, int size, Color color,
                              Text::Alignment alignment = Text::Alignment::MiddleCenter);
    // A label the player reads in their language: the text it is built with is the key of the
    // language tables (text/Localization/<language>.json). A text the game writes while playing
    // goes through AutoLocalization::Show instead.
    static Text& Localised(Text& label);
    // A figure or caption in a rectangle of its own.
    static Text& Label(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, std::string_view text, int fontSize,
                       Color color, Text::Alignment alignment = Text::Alignment::MiddleCenter);
    static Image& Icon(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, const std::string& sprite);

    // A filled bar: a background with a horizontally filled image over it (the fill).
    static Image& Bar(Scene& scene, const std::string& name, Transform& parent, glm::vec2 pos,
                      glm::vec2 size);

    // A sprite button with an optional caption (localised); at least 88 x 88 reference pixels.
    static Button& MakeButton(Scene& scene, const std::string& name, Transform& parent,
                              glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                              const std::string& sprite, std::string_view caption = {},
                              int fontSize = 48);
    // A round icon button with a caption (localised) on a plate under it.
    static Button& IconButton(Scene& scene, const std::string& name, Transform& parent,
                              glm::vec2 anchor, glm::vec2 pos, const std::string& icon,
                              std::string_view caption);

    // A full-screen panel opened over the farm: a dimmed backdrop that takes every touch meant
    // for what lies under it, a canvas group and a view that fades and scales it in and out.
    // The caller deactivates it once built (a panel starts closed).
    static RectTransform& Panel(Scene& scene, const std::string& name, Transform& parent,
                                UIView*& view);
    // The round close button with its cross, named "closeButton".
    static Button& CloseButton(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 pos);

    // Calls (target.*action)() on a click while the target lives.
    template <class T, class F>
    static void OnClick(Button& button, T& target, F action) {
        button.onClick.AddListener([ref = Ref<T>(&target), action] {
            if (ref) {
                (ref.Get()->*action)();
            }
        });
    }
};
