#include <nlohmann/json.hpp>

#include "UITestSupport.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SphereCollider.h"
#include "platform/engine/world/SpriteRenderer.h"

using ::testing::HasSubstr;

namespace {

// Half the reference screen (540 x 960): canvas units are half pixels, and the reference
// canvas of scripts is the canvas itself.
//   Canvas: Back (a clear full-screen touch layer), Panel (a picture) with okButton and its
//           caption, a Label, Other (inactive) with a second okButton;
//   Popup (sorting order 10): Dim, a full-screen dark layer, inactive.
class UIQueryTest : public UITest {
protected:
    UIQueryTest() {
        Screen::SetSize(540, 960);
        MakeEventSystem();
        canvas = &MakeCanvas("Canvas", 0);
        Image& back = MakeImage(*canvas, "Back", {0, 0}, {1080, 1920});
        back.SetColor(Color::Clear());
        panel = &MakeImage(*canvas, "Panel", {0, 300}, {600, 600});
        panel->raycastTarget = false;
        ok = &MakeImage(panel->gameObject(), "okButton", {0, 0}, {200, 100});
        ok->gameObject().AddComponent<Button>();
        Text& caption = MakeRect(ok->gameObject(), "caption", {0, 0}, {200, 100})
                            .gameObject()
                            .AddComponent<Text>();
        caption.SetText("OK");
        caption.raycastTarget = false;
        label = &MakeRect(*canvas, "Label", {0, -400}, {300, 80}).gameObject().AddComponent<Text>();
        label->SetText("<color=#FF0000>Hello</color> farm");
        label->raycastTarget = false;
        other = &MakeRect(*canvas, "Other", {0, -700}, {600, 200}).gameObject();
        MakeImage(*other, "okButton", {0, 0}, {200, 100}).gameObject().AddComponent<Button>();
        other->SetActive(false);
        popup = &MakeCanvas("Popup", 10);
        dim = &MakeImage(*popup, "Dim", {0, 0}, {1080, 1920}).gameObject();
        dim->SetActive(false);
        Frame();
    }
    ~UIQueryTest() override { Screen::SetSize(1080, 1920); }

    GameObject* canvas = nullptr;
    Image* panel = nullptr;
    Image* ok = nullptr;
    Text* label = nullptr;
    GameObject* other = nullptr;
    GameObject* popup = nullptr;
    GameObject* dim = nullptr;
};

TEST_F(UIQueryTest, FindsAShownElementWithItsCentrePathAndText) {
    const UIQuery::Lookup found = UIQuery::Find("okButton");
    ASSERT_TRUE(found) << found.error;
    EXPECT_EQ(found->object, &ok->gameObject());
    EXPECT_EQ(found->path, "Canvas/Panel/okButton");
    EXPECT_FALSE(found->world);
    // 300 canvas units above the middle: 150 pixels up from the centre of a 540 x 960 screen,
    // 300 reference units above the middle of the 1080 x 1920 reference canvas.
    ExpectNear2(found->screen, {270, 630});
    ExpectNear2(found->point, {540, 660});
    ExpectNear2(found->topLeft, {440, 610});
    ExpectNear2(found->size, {200, 100});
    EXPECT_EQ(found->text, "OK");  // its caption's
    EXPECT_FALSE(found->ownText);
    EXPECT_EQ(found->interactable, true);
    EXPECT_EQ(found->tap, UIQuery::Tap::Takes);
    ExpectNear2(UIQuery::ToScreen(found->point), found->screen);

    // A text of its own, shown without its markup.
    const UIQuery::Lookup text = UIQuery::Find("Label");
    ASSERT_TRUE(text) << text.error;
    EXPECT_EQ(text->text, "Hello farm");
    EXPECT_TRUE(text->ownText);
    EXPECT_FALSE(text->interactable.has_value());
    // The caption: its button takes the tap.
    const UIQuery::Lookup caption = UIQuery::FindTappable("okButton/caption");
    ASSERT_TRUE(caption) << caption.error;
    EXPECT_EQ(caption->tap, UIQuery::Tap::Parent);
    // The panel: a child takes the pointer at its centre.
    EXPECT_EQ(UIQuery::Find("Panel")->tap, UIQuery::Tap::Child);
}

TEST_F(UIQueryTest, WhatAPlayerCannotSeeIsNotFoundAndTheErrorSaysWhy) {
    // Each case changes the screen, looks, and puts the screen back.
    struct Case {
        const char* name;
        std::function<void(bool)> change;  // true: make the change; false: undo it
        const char* path;
        const char* why;
    };
    RectTransform& okRect = ok->rectTransform();
    const Case cases[] = {
        {"missing", [](bool) {}, "cancelButton", "nothing is named @cancelButton"},
        {"inactive", [&](bool on) { ok->gameObject().SetActive(!on); }, "okButton",
         "Canvas/Panel/okButton is inactive"},
        {"parent off", [&](bool on) { panel->gameObject().SetActive(!on); }, "okButton",
         "is inactive (Panel is off)"},
        {"faded out",
         [&](bool on) {
             if (on) {
                 panel->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
             } else {
                 panel->gameObject().GetComponent<CanvasGroup>()->SetAlpha(1.0f);
             }
         },
         "okButton", "is faded out"},
        {"zero size",
         [&](bool on) {
             ok->transform().SetLocalScale({on ? 0.0f : 1.0f, 1.0f, 1.0f});
         },
         "okButton", "has zero size"},
        {"empty text", [&](bool on) { label->SetText(on ? "" : "Hello"); }, "Label",
         "draws nothing"},
        {"clear layer", [](bool) {}, "Back", "draws nothing"},
        {"off screen",
         [&](bool on) {
             okRect.SetAnchoredPosition({on ? 2000.0f : 0.0f, 0.0f});
         },
         "okButton", "is off screen at (2540, 660)"},
        {"bad path", [](bool) {}, "Panel//okButton", "is not a path"},
        {"empty path", [](bool) {}, "", "is not a path"},
        {"names out of order", [](bool) {}, "okButton/Panel", "nothing is named"},
    };
    for (const Case& c : cases) {
        c.change(true);
        Frame();
        const UIQuery::Lookup found = UIQuery::Find(c.path);
        EXPECT_FALSE(found) << c.name;
        EXPECT_THAT(found.error, HasSubstr(c.why)) << c.name;
        EXPECT_FALSE(UIQuery::FindTappable(c.path)) << c.name;
        c.change(false);
        Frame();
        if (std::string_view(c.path) == "okButton") {
            EXPECT_TRUE(UIQuery::FindTappable("okButton")) << c.name << " undone";
        }
    }
}

TEST_F(UIQueryTest, AnElementUnderSomethingThatTakesThePointerIsCoveredNotTappable) {
    ASSERT_TRUE(UIQuery::FindTappable("okButton"));
    // A plain label over nothing that takes the pointer: a tap goes to what is beneath.
    const UIQuery::Lookup plain = UIQuery::FindTappable("Label");
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain->tap, UIQuery::Tap::Through);

    // A popup's dark layer over everything: found (it is on screen) but not tappable.
    dim->SetActive(true);
    Frame();
    EXPECT_TRUE(UIQuery::Find("okButton"));
    UIQuery::Lookup tapped = UIQuery::FindTappable("okButton");
    EXPECT_FALSE(tapped);
    EXPECT_THAT(tapped.error,
                HasSubstr("Canvas/Panel/okButton is covered by Popup/Dim at (540, 660)"));
    EXPECT_THAT(UIQuery::FindTappable("Label").error, HasSubstr("covered by Popup/Dim"));
    EXPECT_EQ(UIQuery::Find("okButton")->coveredBy, "Popup/Dim");
    dim->SetActive(false);

    // A sticker drawn later in the same canvas covers it where it takes the pointer...
    Image& sticker = MakeImage(*canvas, "Sticker", {0, 300}, {50, 50});
    Frame();
    EXPECT_THAT(UIQuery::FindTappable("okButton").error, HasSubstr("covered by Canvas/Sticker"));
    // ... not when it lets the pointer through, nor once it is out of the way.
    sticker.raycastTarget = false;
    EXPECT_TRUE(UIQuery::FindTappable("okButton"));
    sticker.raycastTarget = true;
    sticker.rectTransform().SetAnchoredPosition({400, 300});
    Frame();
    EXPECT_TRUE(UIQuery::FindTappable("okButton"));

    // Its own group lets the pointer through: the touch layer beneath would get the tap.
    ok->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Frame();
    EXPECT_THAT(UIQuery::FindTappable("okButton").error, HasSubstr("lets the pointer through"));
}

TEST_F(UIQueryTest, PathsNameAParentWhereANameRepeats) {
    other->SetActive(true);
    Frame();
    const UIQuery::Lookup both = UIQuery::Find("okButton");
    EXPECT_FALSE(both);
    EXPECT_THAT(both.error, HasSubstr("@okButton names 2 shown elements"));
    EXPECT_THAT(both.error, HasSubstr("as in @Panel/okButton"));
    EXPECT_THAT(UIQuery::Find("Canvas/okButton").error, HasSubstr("names 2"));
    ASSERT_TRUE(UIQuery::Find("Panel/okButton"));
    EXPECT_EQ(UIQuery::Find("Panel/okButton")->object, &ok->gameObject());
    EXPECT_EQ(UIQuery::Find("Other/okButton")->path, "Canvas/Other/okButton");
    EXPECT_EQ(UIQuery::Find("Canvas/Panel/okButton/caption")->text, "OK");
    // Only shown elements count: with one of them off, the name alone is enough again.
    panel->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(UIQuery::Find("okButton")->path, "Canvas/Other/okButton");
}

TEST_F(UIQueryTest, HiddenMeansItExistsAndNoneOfItIsShown) {
    std::string why;
    EXPECT_FALSE(UIQuery::IsHidden("okButton", &why));
    EXPECT_THAT(why, HasSubstr("Canvas/Panel/okButton is shown at (540, 660)"));
    EXPECT_TRUE(UIQuery::IsHidden("Dim", &why)) << why;
    EXPECT_TRUE(UIQuery::IsHidden("Other/okButton", &why)) << why;
    EXPECT_TRUE(UIQuery::IsHidden("Back", &why)) << why;  // clear: nothing to see
    EXPECT_FALSE(UIQuery::IsHidden("nothing", &why));
    EXPECT_THAT(why, HasSubstr("nothing is named @nothing"));
    panel->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Frame();
    EXPECT_TRUE(UIQuery::IsHidden("okButton", &why)) << why;
}

TEST_F(UIQueryTest, WorldObjectsAreFoundWhereTheCameraShowsThem) {
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& ball = scene.CreateGameObject("Ball");
    ball.transform().SetPosition({0.0f, 0.0f, 10.0f});
    ball.AddComponent<SphereCollider>().radius = 1.0f;
    GameObject& marker = scene.CreateGameObject("Marker");  // nothing to see or hit
    marker.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Frame();

    UIQuery::Lookup found = UIQuery::FindTappable("Ball");
    ASSERT_TRUE(found) << found.error;
    EXPECT_TRUE(found->world);
    ExpectNear2(found->screen, {270, 480}, 0.01f);
    ExpectNear2(found->point, {540, 960}, 0.02f);
    EXPECT_THAT(UIQuery::Find("Marker").error, HasSubstr("shows nothing"));

    // The clear touch layer passes taps on to the world; a visible picture that takes the
    // pointer covers the ball.
    Image& card = MakeImage(*canvas, "Card", {0, 0}, {100, 100});
    Frame();
    EXPECT_THAT(UIQuery::FindTappable("Ball").error, HasSubstr("covered by Canvas/Card"));
    card.gameObject().SetActive(false);

    ball.transform().SetPosition({0.0f, 0.0f, -10.0f});
    EXPECT_THAT(UIQuery::Find("Ball").error, HasSubstr("is behind the camera"));
    ball.transform().SetPosition({100.0f, 0.0f, 10.0f});
    EXPECT_THAT(UIQuery::Find("Ball").error, HasSubstr("is off screen"));
    // A picture of the world under it counts as well as a collider.
    GameObject& tree = scene.CreateGameObject("Tree");
    tree.transform().SetPosition({1.0f, 0.0f, 10.0f});
    scene.CreateGameObject("Crown", &tree.transform()).AddComponent<SpriteRenderer>();
    Frame();
    EXPECT_TRUE(UIQuery::Find("Tree"));
}

TEST_F(UIQueryTest, TheDumpListsEveryShownElementAsJsonLines) {
    dim->SetActive(true);
    Frame();
    std::map<std::string, nlohmann::json> lines;
    std::istringstream in(UIQuery::DumpJsonLines());
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        lines[j.at("path").get<std::string>()] = j;
    }
    // Shown: the canvases, the panel, the button, its caption, the label, the popup's layer.
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.count("Canvas/Back"), 0u);            // clear
    EXPECT_EQ(lines.count("Canvas/Other/okButton"), 0u);  // inactive
    const nlohmann::json& button = lines.at("Canvas/Panel/okButton");
    EXPECT_EQ(button.at("rect"), nlohmann::json::parse("[440.0, 610.0, 200.0, 100.0]"));
    EXPECT_EQ(button.at("taps"), false);
    EXPECT_EQ(button.at("interactable"), true);
    EXPECT_EQ(button.at("coveredBy"), "Popup/Dim");
    EXPECT_FALSE(button.contains("text"));  // the caption's text is the caption's
    EXPECT_EQ(lines.at("Canvas/Panel/okButton/caption").at("text"), "OK");
    EXPECT_EQ(lines.at("Canvas/Label").at("text"), "Hello farm");
    EXPECT_EQ(lines.at("Popup/Dim").at("taps"), true);
    EXPECT_FALSE(lines.at("Popup/Dim").contains("coveredBy"));
}

}  // namespace
