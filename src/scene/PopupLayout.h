#pragma once

#include <string_view>

#include "platform/engine/l10n/LocalText.h"
#include "scene/LayoutKit.h"

class LightShakePopup;
class PopUpPanel;
class PrivacePanel;
class PublicCanvas;
class RoundPopup;
class TipPanel;

// The shared canvas over the game canvas and the popups any part of the game may raise, each
// inactive until raised: the privacy notice (its text from text/privacy, the first line the
// title), the message box, the tip strip, the waiting indicator and the flash.
class PopupLayout : LayoutKit {
public:
    static PublicCanvas& Build(Scene& scene);
    // The privacy notice's body from its text after the title line: its paragraphs (apart by
    // blank lines), each a key of the text tables, shown in the player's language.
    static LocalText PrivacyBody(std::string_view text);

private:
    static PrivacePanel& BuildPrivacy(Scene& scene, Transform& root);
    static PopUpPanel& BuildMessageBox(Scene& scene, Transform& root);
    static TipPanel& BuildTip(Scene& scene, Transform& root);
    static RoundPopup& BuildWaiting(Scene& scene, Transform& root);
    static LightShakePopup& BuildFlash(Scene& scene, Transform& root);

    // A rectangle centred in `parent`.
    static RectTransform& Centred(Scene& scene, Transform& parent, const char* name,
                                  glm::vec2 position, glm::vec2 size);
    // The dim layer behind a popup; it takes the pointer, so nothing under the popup is pressed.
    static void Dim(Scene& scene, Transform& parent);
    // A green button with a caption (set into `caption`).
    static Button& GreenButton(Scene& scene, Transform& parent, const char* name,
                               glm::vec2 position, glm::vec2 size, std::string_view words,
                               Text*& caption);
};
