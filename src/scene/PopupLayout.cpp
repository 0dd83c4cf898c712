/*
 * Builds a canvas of its own with five popups and hands each one to the PublicCanvas component,
 * through which other code reaches them. The builders share a pattern: a holder stretched over the
 * canvas gets the popup component, the pictures and texts are added under it, the parts the popup
 * drives are stored in its fields, and the holder is deactivated at the end. The privacy notice,
 * message box and waiting indicator put a touch-taking dim layer first; the tip and the flash let
 * touches through.
 */
#include "scene/PopupLayout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BackKeyTarget.h"
#include "ui/LightShakePopup.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/RoundPopup.h"
#include "ui/TipPanel.h"
#include "world/AutoLocalization.h"
#include "world/SoundManager.h"

using glm::vec2;

PublicCanvas& PopupLayout::Build(Scene& scene) {
    GameObject& root = scene.CreateGameObject("PublicCanvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = PublicCanvas::kSortingOrder;
    // Every phone shape, tablet or window: the 1080 x 1920 layout fits whole.
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    // ScreenBuilder makes the same test, so whichever of the two runs first creates the event
    // system and the other reuses it.
    if (scene.FindObjectOfType<EventSystem>(true) == nullptr) {
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    PublicCanvas& shared = root.AddComponent<PublicCanvas>();
    Transform& parent = root.transform();
    // The call order is the sibling order, and later siblings draw on top: the waiting indicator
    // covers the message box, and the flash covers everything here.
    shared.privacePanel = BuildPrivacy(scene, parent);
    shared.popUpPanel = BuildMessageBox(scene, parent);
    shared.tipPanel = BuildTip(scene, parent);
    shared.roundPopup = BuildWaiting(scene, parent);
    shared.lightShakePopup = BuildFlash(scene, parent);
    return shared;
}

RectTransform& PopupLayout::Centred(Scene& scene, Transform& parent, const char* name,
                                    vec2 position, vec2 size) {
    return Rect(scene, name, parent, vec2(0.5f), position, size);
}

void PopupLayout::Dim(Scene& scene, Transform& parent) {
    // Call this before adding the popup's own box: a dim layer added later would lie over the box
    // and take its touches.
    AddImage(Stretch(scene, "dim", parent), "", true, kDim);
}

Button& PopupLayout::GreenButton(Scene& scene, Transform& parent, const char* name, vec2 position,
                                 vec2 size, std::string_view words, Text*& caption) {
    RectTransform& rect = Centred(scene, parent, name, position, size);
    AddSliced(rect, "ui_button_green", kPopupButtonBorder, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    // The caption's rectangle is as large as the button but raised 6 units. The out parameter is
    // set on every call, so callers may dereference it straight after.
    caption = &Localised(AddParagraph(
        Centred(scene, rect.transform(), "buttonText", {0.0f, 6.0f}, size), words, 56, kLight));
    return button;
}

// Turns the text into a numbered pattern plus one localised argument per paragraph, so each is
// looked up on its own. For "\n\nA\n\n\n\nB" the empty pieces are skipped, the pattern becomes
// "{0}\n\n{1}" and the arguments are A and B. A single line break does not split: it stays inside
// the paragraph and so inside its key.
LocalText PopupLayout::PrivacyBody(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    std::string pattern;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further separator find gives npos, which min turns into the text's size; the
        // last piece then ends there and the next step ends the loop.
        const std::size_t end = std::min(text.find("\n\n", at), text.size());
        std::string_view paragraph = text.substr(at, end - at);
        at = end + 2;
        const std::size_t first = paragraph.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) {
            continue;
        }
        // Stray spaces or line breaks at the ends would make a different key, so they are trimmed
        // off.
        paragraph = paragraph.substr(first, paragraph.find_last_not_of(" \t\r\n") - first + 1);
        pattern += paragraphs.empty() ? "{" : "\n\n{";
        // The size before push_back is this paragraph's index; pushing first would start the
        // numbers at 1.
        pattern += std::to_string(paragraphs.size()) + "}";
        paragraphs.push_back(paragraph);
    }
    LocalText body = LocalText::Figure(pattern);
    // Arguments are added in the order the placeholders were numbered.
    for (std::string_view paragraph : paragraphs) {
        body.With(LocalText(paragraph));
    }
    return body;
}

PrivacePanel& PopupLayout::BuildPrivacy(Scene& scene, Transform& root) {
    RectTransform& panelRect = Stretch(scene, "PrivacePanel", root);
    GameObject& panelObject = panelRect.gameObject();
    PrivacePanel& panel = panelObject.AddComponent<PrivacePanel>();
    Dim(scene, panelRect.transform());
    RectTransform& box =
        Centred(scene, panelRect.transform(), "pane", {0.0f, 0.0f}, {920.0f, 1320.0f});
    AddSliced(box, "ui_panel", kPanelBorder, true);

    // The notice's Chinese: its first line the title, then paragraphs apart by blank lines, each
    // a key of the text tables.
    std::string title = "隐私说明";
    LocalText body = LocalText::Figure("");
    if (std::optional<std::string> notice = Resources::LoadText("text/privacy")) {
        // For "T\n\nA" the title is T and the rest, "\n\nA", goes to PrivacyBody, which drops the
        // leading breaks. With no line break the whole text is the title and the body stays empty;
        // with no text at all the default title stands.
        const std::size_t end = notice->find('\n');
        title = notice->substr(0, end);
        if (end != std::string::npos) {
            body = PrivacyBody(std::string_view(*notice).substr(end));
        }
    }
    Localised(
        AddParagraph(Centred(scene, box.transform(), "titleText", {0.0f, 560.0f}, {800.0f, 100.0f}),
                     title, 64, kPopupInk));
    Text& text =
        AddParagraph(Centred(scene, box.transform(), "bodyText", {0.0f, 20.0f}, {800.0f, 940.0f}),
                     "", 38, kPopupInk, Text::Alignment::UpperLeft);
    // Set before the text is shown. The body spans -450 to 490 in the box, between the button's
    // top at -485 and the title's foot at 510.
    text.lineSpacing = 1.25f;
    AutoLocalization::Show(text, std::move(body));
    Text* caption = nullptr;
    Button& ok = GreenButton(scene, box.transform(), "okButton", {0.0f, -550.0f}, {420.0f, 130.0f},
                             "同意", caption);
    const Ref<PrivacePanel> self(panel);
    ok.onClick.AddListener([self] {
        if (self) {
            self->OKButton();
        }
        SoundManager::PlayOneShot("按钮");
    });
    // The back key calls Close, while the button calls OKButton; keep the two apart.
    panelObject.AddComponent<BackKeyTarget>().onBack = [self] {
        if (self) {
            self->Close();
        }
    };
    panelObject.SetActive(false);
    return panel;
}

PopUpPanel& PopupLayout::BuildMessageBox(Scene& scene, Transform& root) {
    RectTransform& panelRect = Stretch(scene, "PopUpPanel", root);
    PopUpPanel& panel = panelRect.gameObject().AddComponent<PopUpPanel>();
    Dim(scene, panelRect.transform());
    RectTransform& box =
        Centred(scene, panelRect.transform(), "pane", {0.0f, 40.0f}, {860.0f, 560.0f});
    AddSliced(box, "ui_panel", kPanelBorder, true);
    panel.pane = box.transform();
    panel.showText =
        AddParagraph(Centred(scene, box.transform(), "showText", {0.0f, 70.0f}, {740.0f, 300.0f}),
                     "", 48, kPopupInk);
    Text* caption = nullptr;
    Button& close = GreenButton(scene, box.transform(), "closeButton", {0.0f, -180.0f},
                                {380.0f, 130.0f}, "确定", caption);
    // Valid only after GreenButton has set the pointer. The panel keeps the caption as well as the
    // message text, which is built empty.
    panel.buttonText = *caption;
    const Ref<PopUpPanel> self(panel);
    close.onClick.AddListener([self] {
        if (self) {
            self->CloseButton();
        }
        SoundManager::PlayOneShot("按钮");
    });
    panelRect.gameObject().AddComponent<BackKeyTarget>().onBack = [self] {
        if (self) {
            self->CloseButton();
        }
    };
    panelRect.gameObject().SetActive(false);
    return panel;
}

TipPanel& PopupLayout::BuildTip(Scene& scene, Transform& root) {
    // Anchored along the top edge: the strip rests just above the screen and comes down to
    // below the HUD's counters.
    RectTransform& holder = Stretch(scene, "TipPanel", root);
    TipPanel& panel = holder.gameObject().AddComponent<TipPanel>();
    // Two bare markers, with no picture, that give the panel the strip's resting and shown places.
    RectTransform& hide =
        Centred(scene, holder.transform(), "hidePoint", {0.0f, 1060.0f}, {10.0f, 10.0f});
    RectTransform& show =
        Centred(scene, holder.transform(), "showPoint", {0.0f, 640.0f}, {10.0f, 10.0f});
    // Starts at the hide marker, so move both together. Heights count from the centre: on a
    // 1920-high canvas the top edge is 960 and the 150-high strip's foot is at 985; at the show
    // marker it spans 565 to 715.
    RectTransform& strip =
        Centred(scene, holder.transform(), "pane", {0.0f, 1060.0f}, {960.0f, 150.0f});
    // A tip never blocks a swipe.
    panel.pane = AddSliced(strip, "ui_strip", kStripBorder, false);
    panel.hidePoint = hide.transform();
    panel.showPoint = show.transform();
    panel.showText =
        AddParagraph(Centred(scene, strip.transform(), "showText", {0.0f, 0.0f}, {880.0f, 130.0f}),
                     "", 46, kLight);
    holder.gameObject().SetActive(false);
    return panel;
}

RoundPopup& PopupLayout::BuildWaiting(Scene& scene, Transform& root) {
    RectTransform& holder = Stretch(scene, "RoundPopup", root);
    RoundPopup& popup = holder.gameObject().AddComponent<RoundPopup>();
    Dim(scene, holder.transform());
    RectTransform& ring =
        Centred(scene, holder.transform(), "ring", {0.0f, 0.0f}, {220.0f, 220.0f});
    AddImage(ring, "ui_spinner");
    // Only the ring is handed over, so it can be moved without the dim layer. This popup gets no
    // button and no back key target, so the player has no control here to close it.
    popup.ring = ring.transform();
    holder.gameObject().SetActive(false);
    return popup;
}

LightShakePopup& PopupLayout::BuildFlash(Scene& scene, Transform& root) {
    RectTransform& holder = Stretch(scene, "LightShakePopup", root);
    LightShakePopup& popup = holder.gameObject().AddComponent<LightShakePopup>();
    // The tint starts with alpha 0, so activating the popup alone shows nothing until the alpha is
    // raised.
    popup.lightShake = AddImage(Stretch(scene, "lightShake", holder.transform()), "", false,
                                Color{1.0f, 1.0f, 0.92f, 0.0f});
    holder.gameObject().SetActive(false);
    return popup;
}
