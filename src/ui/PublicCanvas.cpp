#include "ui/PublicCanvas.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "ui/BackKeyTarget.h"
#include "ui/LightShakePopup.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/RoundPopup.h"
#include "ui/TipPanel.h"
#include "world/SoundManager.h"

namespace {

constexpr Color kInk{0.36f, 0.22f, 0.12f, 1.0f};  // brown text on the cream panels
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

RectTransform& Rect(Scene& scene, Transform& parent, const char* name, glm::vec2 position,
                    glm::vec2 size) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& Stretched(Scene& scene, Transform& parent, const char* name) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.StretchToParent();
    return rect;
}

Image& Picture(RectTransform& rect, const char* sprite, glm::vec4 border = glm::vec4(0.0f)) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    if (border != glm::vec4(0.0f)) {
        image.type = Image::Type::Sliced;
        image.border = border;
    }
    return image;
}

Text& Label(Scene& scene, Transform& parent, const char* name, glm::vec2 position, glm::vec2 size,
            int fontSize, Color color, Text::Alignment alignment = Text::Alignment::MiddleCenter) {
    Text& text = Rect(scene, parent, name, position, size).gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

// A green button with a caption; the click runs `onClick`, then the button sound.
Button& GreenButton(Scene& scene, Transform& parent, const char* name, glm::vec2 position,
                    glm::vec2 size, Text*& caption, std::string_view words) {
    RectTransform& rect = Rect(scene, parent, name, position, size);
    Picture(rect, "ui_button_green", {36.0f, 44.0f, 36.0f, 36.0f});
    Button& button = rect.gameObject().AddComponent<Button>();
    caption = &Label(scene, rect.transform(), "Text", {0.0f, 6.0f}, size, 56, Color::White());
    caption->SetText(words);
    return button;
}

void Dim(Scene& scene, Transform& parent) {
    Image& dim = Picture(Stretched(scene, parent, "Dim"), "");
    dim.SetColor(kDim);  // and it takes the pointer: nothing under the popup is pressed
}

PrivacePanel& BuildPrivacy(Scene& scene, Transform& root) {
    RectTransform& panelRect = Stretched(scene, root, "PrivacePanel");
    GameObject& panelObject = panelRect.gameObject();
    PrivacePanel& panel = panelObject.AddComponent<PrivacePanel>();
    Dim(scene, panelRect.transform());
    RectTransform& box =
        Rect(scene, panelRect.transform(), "Pane", {0.0f, 0.0f}, {920.0f, 1320.0f});
    Picture(box, "ui_panel", {44.0f, 44.0f, 44.0f, 44.0f});

    std::string title = "隐私说明";
    std::string body;
    if (std::optional<std::string> notice = Resources::LoadText("text/privacy")) {
        const std::size_t end = notice->find('\n');
        title = notice->substr(0, end);
        if (end != std::string::npos) {
            const std::size_t start = notice->find_first_not_of('\n', end);
            body = start == std::string::npos ? std::string() : notice->substr(start);
        }
    }
    Label(scene, box.transform(), "Title", {0.0f, 560.0f}, {800.0f, 100.0f}, 64, kInk)
        .SetText(title);
    Text& text = Label(scene, box.transform(), "Body", {0.0f, 20.0f}, {800.0f, 940.0f}, 38, kInk,
                       Text::Alignment::UpperLeft);
    text.lineSpacing = 1.25f;
    text.SetText(body);
    Text* caption = nullptr;
    Button& ok = GreenButton(scene, box.transform(), "OKButton", {0.0f, -550.0f}, {420.0f, 130.0f},
                             caption, "同意");
    const Ref<PrivacePanel> self(panel);
    ok.onClick.AddListener([self] {
        if (self) {
            self->OKButton();
        }
        SoundManager::PlayOneShot("按钮");
    });
    panelObject.AddComponent<BackKeyTarget>().onBack = [self] {
        if (self) {
            self->Close();
        }
    };
    panelObject.SetActive(false);
    return panel;
}

PopUpPanel& BuildPopUp(Scene& scene, Transform& root) {
    RectTransform& panelRect = Stretched(scene, root, "PopUpPanel");
    PopUpPanel& panel = panelRect.gameObject().AddComponent<PopUpPanel>();
    Dim(scene, panelRect.transform());
    RectTransform& box =
        Rect(scene, panelRect.transform(), "Pane", {0.0f, 40.0f}, {860.0f, 560.0f});
    Picture(box, "ui_panel", {44.0f, 44.0f, 44.0f, 44.0f});
    panel.pane = box.transform();
    panel.showText =
        Label(scene, box.transform(), "Text", {0.0f, 70.0f}, {740.0f, 300.0f}, 48, kInk);
    Text* caption = nullptr;
    Button& close = GreenButton(scene, box.transform(), "Button", {0.0f, -180.0f}, {380.0f, 130.0f},
                                caption, "确定");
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

TipPanel& BuildTip(Scene& scene, Transform& root) {
    // Anchored along the top edge: the strip rests just above the screen and comes down to
    // below the HUD's counters.
    RectTransform& holder = Stretched(scene, root, "TipPanel");
    holder.gameObject().GetComponent<RectTransform>();
    TipPanel& panel = holder.gameObject().AddComponent<TipPanel>();
    RectTransform& hide =
        Rect(scene, holder.transform(), "HidePoint", {0.0f, 1060.0f}, {10.0f, 10.0f});
    RectTransform& show =
        Rect(scene, holder.transform(), "ShowPoint", {0.0f, 640.0f}, {10.0f, 10.0f});
    RectTransform& strip =
        Rect(scene, holder.transform(), "Pane", {0.0f, 1060.0f}, {960.0f, 150.0f});
    Image& image = Picture(strip, "ui_strip", {36.0f, 36.0f, 36.0f, 36.0f});
    image.raycastTarget = false;  // a tip never blocks a swipe
    panel.pane = image;
    panel.hidePoint = hide.transform();
    panel.showPoint = show.transform();
    panel.showText =
        Label(scene, strip.transform(), "Text", {0.0f, 0.0f}, {880.0f, 130.0f}, 46, Color::White());
    holder.gameObject().SetActive(false);
    return panel;
}

RoundPopup& BuildRound(Scene& scene, Transform& root) {
    RectTransform& holder = Stretched(scene, root, "RoundPopup");
    RoundPopup& popup = holder.gameObject().AddComponent<RoundPopup>();
    Dim(scene, holder.transform());
    RectTransform& ring = Rect(scene, holder.transform(), "Ring", {0.0f, 0.0f}, {220.0f, 220.0f});
    Picture(ring, "ui_spinner").raycastTarget = false;
    popup.ring = ring.transform();
    holder.gameObject().SetActive(false);
    return popup;
}

LightShakePopup& BuildFlash(Scene& scene, Transform& root) {
    RectTransform& holder = Stretched(scene, root, "LightShakePopup");
    LightShakePopup& popup = holder.gameObject().AddComponent<LightShakePopup>();
    Image& flash = Picture(Stretched(scene, holder.transform(), "LightShake"), "");
    flash.SetColor(Color{1.0f, 1.0f, 0.92f, 0.0f});
    flash.raycastTarget = false;
    popup.lightShake = flash;
    holder.gameObject().SetActive(false);
    return popup;
}

}  // namespace

PublicCanvas& PublicCanvas::Build(Scene& scene) {
    GameObject& root = scene.CreateGameObject("PublicCanvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.matchWidthOrHeight = 0.5f;
    if (scene.FindObjectOfType<EventSystem>(true) == nullptr) {
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    PublicCanvas& shared = root.AddComponent<PublicCanvas>();
    Transform& parent = root.transform();
    shared.privacePanel = BuildPrivacy(scene, parent);
    shared.popUpPanel = BuildPopUp(scene, parent);
    shared.tipPanel = BuildTip(scene, parent);
    shared.roundPopup = BuildRound(scene, parent);
    shared.lightShakePopup = BuildFlash(scene, parent);
    return shared;
}

const char* PublicCanvas::SaveNoticeText(SettingsStore::Notice::Kind kind) {
    using Kind = SettingsStore::Notice::Kind;
    switch (kind) {
        case Kind::BackupRestored:
            return "存档文件损坏了，已为你恢复最近一次的备份。";
        case Kind::SaveReset:
            return "存档文件损坏了，也没有可用的备份，农场只能重新开始。损坏的存档已另外保留。";
        case Kind::NotSaving:
            return "现在无法保存游戏进度（存档正被另一个游戏使用，或者无法写入），本次的进度不会被"
                   "保存。";
        case Kind::None:
            break;
    }
    return nullptr;
}

void PublicCanvas::Start() {
    PrivacePanel::FirstShow();
    // What happened to the save at start is told once, on the first screen that can.
    SettingsStore& store = PlayerPrefs::Current();
    if (const char* text = SaveNoticeText(store.PendingNotice().kind)) {
        PopUpPanel::Show(text, {}, "确定");
        store.DismissNotice();
    }
}
