#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

class GameObject;

// Finds what the screen shows by object name, the way a player meets it: play scripts
// (`tap @shopButton`) and scene tests address elements through it instead of coordinates.
//
// A path is an object name ("shopButton"), or names joined by "/" where a name repeats
// ("FieldPane3/unlockButton"): each name is an ancestor of the next one, at any depth.
//
// Shown:
//   - a UI element (an object with a RectTransform under a canvas) is shown while it is active
//     in the hierarchy, its canvas groups leave it an alpha above 0, its rectangle has a size on
//     screen, something of it is drawn (it or an element under it: a clear touch layer or an
//     empty text alone is not) and its rectangle overlaps the screen;
//   - a world object (no RectTransform) is shown while it is active and its point (its
//     position, or its collider's centre) lies in front of the main camera and on the screen.
// Tappable: shown, its centre is on the screen, and the pointer there would reach it: the top
// pointer target there is the element, one under it or one above it (a button's caption), or
// none of the screen's targets lies over it (a plain label: the tap goes to what is beneath).
// It is covered when a target drawn over it takes the pointer there; a world object is covered
// by any UI element drawn over its point that takes the pointer (a clear touch layer passes
// taps on to the world, so it covers nothing). An element whose own targets let the pointer
// through (a canvas group that does not block raycasts) is not tappable either.
//
// Points: `screen` in screen pixels (origin bottom left, y up, as the pointer gets them);
// `point` and the bounds in the 1080 x 1920 reference canvas of play scripts (origin top left,
// y down: the pixels of a 1080 x 1920 screenshot), whatever the screen's size.
//
// Every call looks at the scene as it stands (layout included); it walks the whole scene, so
// it is for scripts and tests, not for per-frame game code.
class UIQuery {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // What the pointer would do at an element's centre.
    enum class Tap {
        Takes,        // the element's own graphic is the top pointer target there
        Child,        // an element under it is (a panel over its button)
        Parent,       // an element above it is (a caption on its button)
        Through,      // it takes no pointer and nothing covers it: a tap goes to what is beneath
        Covered,      // another element drawn over it takes the pointer there
        LetsThrough,  // its own targets let the pointer through (canvas group)
        OffScreen,    // its centre is off the screen
    };

    struct Element {
        GameObject* object = nullptr;
        std::string path;  // from the scene root: "GameCanvas/GamePanel/GameHudPane/shopButton"
        bool world = false;
        glm::vec2 screen{0.0f};   // centre, screen pixels
        glm::vec2 point{0.0f};    // centre, reference canvas
        glm::vec2 topLeft{0.0f};  // bounds in the reference canvas (a world object's: its point)
        glm::vec2 size{0.0f};
        // What it shows: its own text, else the first text shown under it (markup stripped).
        std::optional<std::string> text;
        bool ownText = false;  // the text is the element's own
        // Buttons: whether it is interactable; none for other elements.
        std::optional<bool> interactable;
        Tap tap = Tap::Through;
        std::string coveredBy;  // the path of what takes the pointer instead (Covered)

        bool tappable() const {
            return tap == Tap::Takes || tap == Tap::Child || tap == Tap::Parent ||
                   tap == Tap::Through;
        }
    };

    // The element found, or why there is none (error).
    struct Lookup {
        std::optional<Element> element;
        std::string error;
        explicit operator bool() const { return element.has_value(); }
        const Element& operator*() const { return *element; }
        const Element* operator->() const { return &*element; }
    };

    // The one shown element at `path`; an error when none is shown (missing, inactive, faded
    // out, zero size, off screen: it says which) or when several are (give a longer path).
    static Lookup Find(std::string_view path);
    // Find, and a player could tap it (see Tappable above); the error says what is in the way.
    static Lookup FindTappable(std::string_view path);
    // True when something exists at `path` but none of it is shown; else false and why
    // ("nothing is named ...", "... is shown at (540, 1330)").
    static bool IsHidden(std::string_view path, std::string* why = nullptr);

    // Every shown UI element, in hierarchy order (parents before children).
    static std::vector<Element> ShownElements();
    // The same as JSON lines: {"path", "rect": [x, y, width, height], "text" (its own, when it
    // has one), "taps" (its own graphic takes the pointer at its centre), "interactable" (buttons),
    // "coveredBy" (when covered)}; coordinates in the reference canvas.
    static std::string DumpJsonLines();

    // Reference canvas <-> screen pixels of the current Screen size.
    static glm::vec2 ToScreen(glm::vec2 point);
    static glm::vec2 ToReference(glm::vec2 screen);
    // "GameCanvas/GamePanel/..." for an object.
    static std::string PathOf(const GameObject& object);
};
