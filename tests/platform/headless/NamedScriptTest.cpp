// Play scripts that name what they touch (tap @NAME, drag @A @B, expect, dump-ui, quit), and
// the runner's TapNamed, on a small screen of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/PlayScript.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/headless/ScriptVerbs.h"
#include "platform/store/PlayerPrefs.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Parsing needs no scene: the names here belong to nothing, and a name is looked up only when its
// command is played.
TEST(NamedScriptParse, ReadsTheNamedFormsAndTheirTexts) {
    const PlayScript::Result r = PlayScript::Parse(
        "tap @okButton\n"
        "down @Panel/okButton\nmove @a\nup @a\n"
        "drag @FieldPane0/produceCoinMark @FieldPane2/produceCoinMark 0.3\n"
        "expect @coinText text 1.234K\n"
        "expect @tipText text  two words\\nand a line  \n"
        "expect @shopRedPoint active\n"
        "expect @shopRedPoint hidden\n"
        "expect pref PlayerCoints 1500\n"
        "expect pref nameOfTheFarm Green  Acres\n"
        "dump-ui\n"
        "dump-ui out/ui lines.json\n"
        "quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // The count is of commands, not of string literals. The second literal holds three lines, so
    // the drag that follows it is command 4.
    ASSERT_EQ(r.commands.size(), 14u);
    // The @ marks a name in the script and is not part of the stored target. A path such as
    // Panel/okButton is kept whole.
    EXPECT_EQ(r.commands[0].target, "okButton");
    EXPECT_EQ(r.commands[1].verb, "down");
    EXPECT_EQ(r.commands[1].target, "Panel/okButton");
    EXPECT_EQ(r.commands[4].target, "FieldPane0/produceCoinMark");
    EXPECT_EQ(r.commands[4].target2, "FieldPane2/produceCoinMark");
    EXPECT_DOUBLE_EQ(r.commands[4].seconds, 0.3);
    EXPECT_EQ(r.commands[5].check, "text");
    EXPECT_EQ(r.commands[5].text, "1.234K");
    // The spaces before and after the text are dropped.
    EXPECT_EQ(r.commands[6].text, "two words\nand a line");  // \n is a line break
    EXPECT_EQ(r.commands[7].check, "active");
    EXPECT_EQ(r.commands[8].check, "hidden");
    EXPECT_EQ(r.commands[9].check, "pref");
    EXPECT_EQ(r.commands[9].key, "PlayerCoints");
    EXPECT_EQ(r.commands[9].text, "1500");
    // Spaces inside the text are kept as written, so the double space has to survive.
    EXPECT_EQ(r.commands[10].text, "Green  Acres");  // the rest of the line
    // A dump-ui without a path is valid and leaves the text empty; when played, it writes to the
    // host's output instead of a file.
    EXPECT_EQ(r.commands[11].text, "");
    EXPECT_EQ(r.commands[12].text, "out/ui lines.json");
    EXPECT_EQ(r.commands[13].verb, "quit");
}

TEST(NamedScriptParse, BadNamedLinesStopTheScriptWithTheirNumber) {
    struct Case {
        const char* line;
        const char* complaint;
    };
    // Two words after tap are read as X Y, so "tap @a b" fails as a bad number and not as a bad
    // name. The expect lines show that active takes nothing after it, while text and pref need a
    // value.
    const Case cases[] = {
        {"tap @", "tap wants X Y or @NAME"},
        {"tap okButton", "tap wants X Y or @NAME"},
        {"tap @a b", "'@a' is not a number"},
        {"drag @a 1 0.5", "drag wants X1 Y1 X2 Y2 SECONDS or @FROM @TO SECONDS"},
        {"drag @a @b", "drag wants X1 Y1 X2 Y2 SECONDS or @FROM @TO SECONDS"},
        {"drag @a @b soon", "drag wants seconds"},
        {"expect", "expect wants @NAME text TEXT"},
        {"expect @x", "expect wants"},
        {"expect @x shown", "expect wants"},
        {"expect @x text", "expect wants"},
        {"expect @x active now", "expect wants"},
        {"expect x active", "expect wants"},
        {"expect pref Key", "expect wants"},
        {"quit now", "quit wants nothing after it"},
    };
    for (const Case& c : cases) {
        const PlayScript::Result r = PlayScript::Parse(std::string("frames 1\n") + c.line + "\n");
        EXPECT_EQ(r.errorLine, 2) << c.line;
        EXPECT_THAT(r.error, HasSubstr(c.complaint)) << c.line;
        EXPECT_TRUE(r.commands.empty()) << c.line;
    }
}

// Every pointer event, in screen pixels.
class PointerTrace : public Component {
public:
    // Static, so a test can read the events without finding the component. It is shared by all
    // tests of the fixture and has to be cleared before each script whose events are counted.
    static inline std::vector<std::pair<PointerEvent::Kind, glm::vec2>> events;

protected:
    void Update() override {
        for (const PointerEvent& e : Input::pointerEvents()) {
            events.emplace_back(e.kind, e.position);
        }
    }
};

// A 540 x 960 screen: a canvas with okButton (counting clicks) and a Label on it, a second
// button far below, and a popup layer that can cover them.
class NamedScript : public ::testing::Test {
protected:
    // The scene is built in the body, after the members have their defaults. Built any earlier,
    // the pointer that Build stores in popup would be overwritten by the member's own nullptr.
    NamedScript() : run(Options()) {
        PointerTrace::events.clear();
        run.LoadScene("Named", [this](Scene& s) { Build(s); });
        // One frame is already played when a test begins, so the tests compare frame counts with a
        // value taken at their start, not with zero.
        run.RunFrame();
        // Output is appended, so printed holds the dumps of every Play call in a test, one after
        // the other.
        host.SetOutput([this](std::string_view text) { printed += text; });
    }
    // Static because it is called while run, the first member, is still being built. The screen is
    // half the size of the 1080 x 1920 canvas, so one canvas unit is half a pixel.
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = 540;
        o.screenHeight = 960;
        return o;
    }
    // Positions are measured from the middle of the canvas with y up. For okButton at (0, 300)
    // that gives the pixel (540 / 2, 960 / 2 + 300 / 2) = (270, 630).
    static RectTransform& Rect(Scene& s, const char* name, GameObject& parent, glm::vec2 at,
                               glm::vec2 size) {
        RectTransform& r =
            s.CreateGameObject(name, &parent.transform()).AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(at);
        return r;
    }
    // The order of creation matters: siblings are listed in this order by dump-ui, and the test of
    // it compares the whole list.
    void Build(Scene& s) {
        s.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        s.CreateGameObject("Trace").AddComponent<PointerTrace>();
        GameObject& canvas = s.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        RectTransform& ok = Rect(s, "okButton", canvas, {0, 300}, {200, 100});
        ok.gameObject().AddComponent<Image>();
        // The listener keeps a pointer to the fixture. That holds because the runner with the
        // scene is a member of the same fixture.
        ok.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        Text& label =
            Rect(s, "Label", canvas, {0, -400}, {300, 80}).gameObject().AddComponent<Text>();
        label.SetText("Hello farm");
        label.raycastTarget = false;
        // This one has an Image but no Button, so it can be the end of a drag without adding to
        // clicks.
        Rect(s, "farButton", canvas, {0, -800}, {200, 100}).gameObject().AddComponent<Image>();
        GameObject& layer = s.CreateGameObject("Popup");
        layer.AddComponent<RectTransform>();
        // The higher sorting order puts Dim, which fills the canvas, over okButton and farButton
        // as soon as the popup is switched on.
        layer.AddComponent<Canvas>().sortingOrder = 10;
        Rect(s, "Dim", layer, {0, 0}, {1080, 1920}).gameObject().AddComponent<Image>();
        // Only the layer is switched off. Dim stays active itself and is hidden through its
        // parent, which is why the messages say "Popup is off".
        layer.SetActive(false);
        popup = &layer;
    }
    // All calls in a test share one host and one runner, so frame count, clicks and saved values
    // carry on from one script to the next.
    ScriptPlayer::Outcome Play(const std::string& text) {
        return ScriptPlayer::PlayText(text, host);
    }

    // Declared before host, which is built from it and must be destroyed first.
    HeadlessRunner run;
    HeadlessScriptHost host{run};
    std::string printed;
    int clicks = 0;
    GameObject* popup = nullptr;
};

TEST_F(NamedScript, TapAtANameTouchesItsCentre) {
    const auto outcome = Play("tap @okButton\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_EQ(clicks, 1);
    using P = PointerEvent::Kind;
    // 300 canvas units above the middle of a half-size screen.
    EXPECT_THAT(PointerTrace::events, ElementsAre(std::pair{P::Down, glm::vec2(270, 630)},
                                                  std::pair{P::Up, glm::vec2(270, 630)}));

    // A drag between two named elements: down on the first, up on the second.
    PointerTrace::events.clear();
    // The end lies 800 canvas units, or 400 pixels, below the middle of the screen at 480, so the
    // release is expected at y = 80.
    ASSERT_EQ(Play("drag @okButton @farButton 0.05\n").exitCode, 0);
    ASSERT_EQ(PointerTrace::events.size(), 5u);  // down, 3 moves (0.05 s at 1/60), up
    EXPECT_EQ(PointerTrace::events.front(), (std::pair{P::Down, glm::vec2(270, 630)}));
    EXPECT_EQ(PointerTrace::events.back(), (std::pair{P::Up, glm::vec2(270, 80)}));
}

TEST_F(NamedScript, WhatAPlayerCouldNotTapFailsTheLineAndStopsTheScript) {
    // Checks that a failing line has no effect of its own: no pointer event, no click and no
    // frame. framesPlayed therefore counts just the frames of the lines before it, and the lines
    // after it must not run.
    auto expectFails = [&](const std::string& script, int framesPlayed, const std::string& error) {
        PointerTrace::events.clear();
        const int frame = Time::frameCount();
        const auto outcome = Play(script);
        EXPECT_EQ(outcome.exitCode, 1) << script;
        EXPECT_THAT(outcome.error, HasSubstr(error)) << script;
        EXPECT_TRUE(PointerTrace::events.empty()) << script;
        EXPECT_EQ(Time::frameCount() - frame, framesPlayed) << script;
        EXPECT_EQ(clicks, 0) << script;
    };
    expectFails("frames 1\ntap @cancelButton\nframes 5\n", 1,
                "line 2: tap @cancelButton: nothing is named @cancelButton");
    GameObject& ok = *run.scene().Find("okButton");
    ok.SetActive(false);
    expectFails("tap @okButton\nframes 5\n", 0,
                "line 1: tap @okButton: Canvas/okButton is inactive");
    ok.SetActive(true);
    popup->SetActive(true);
    // The message gives the point in canvas units with y down from the top: 1920 / 2 - 300 = 660.
    // The recorded pointer events use screen pixels with y up, where the same point is (270, 630).
    expectFails("tap @okButton\n", 0,
                "line 1: tap @okButton: Canvas/okButton is covered by Popup/Dim at (540, 660)");
    // Dim covers both ends of this drag. The message names okButton, the start.
    expectFails("drag @okButton @farButton 0.1\n", 0, "drag @okButton: Canvas/okButton is covered");
    // Down needs the pointer to reach it too; moving over a covered element is fine.
    expectFails("down @okButton\n", 0, "covered by Popup/Dim");
    EXPECT_EQ(Play("move @okButton\n").exitCode, 0);
}

TEST_F(NamedScript, EachExpectFormPassesAndFailsWithItsLineAndWhatWasFound) {
    // The three values are saved with three different types, because expect pref compares, and
    // words its message, by the type it finds.
    run.store().SetInt("FieldData0IsOpen", 1);
    run.store().SetFloat("shopSeedPer", 0.02f);
    run.store().SetString("PlayerCoints", "1500");
    const std::string good =
        "expect @Label text Hello farm\n"
        "expect @okButton active\n"
        "expect @Dim hidden\n"
        "expect pref FieldData0IsOpen 1\n"
        "expect pref shopSeedPer 0.02\n"
        "expect pref PlayerCoints 1500\n";
    const auto passed = Play(good);
    EXPECT_EQ(passed.exitCode, 0) << passed.error;

    struct Case {
        const char* line;
        const char* error;
    };
    // A missing name fails even for hidden, so a misspelt name cannot pass as an element out of
    // sight. In the same way a key that was never saved does not match 0. Saved text is compared
    // as text, so 1500.0 differs from '1500'.
    const Case cases[] = {
        {"expect @Label text Bye", "line 2: expect @Label text 'Bye': found 'Hello farm'"},
        {"expect @okButton text OK",
         "line 2: expect @okButton text 'OK': Canvas/okButton shows no text"},
        {"expect @Dim text x",
         "line 2: expect @Dim text 'x': Popup/Dim is inactive (Popup is off)"},
        {"expect @Dim active", "line 2: expect @Dim active: Popup/Dim is inactive (Popup is off)"},
        {"expect @farther active", "line 2: expect @farther active: nothing is named @farther"},
        {"expect @okButton hidden",
         "line 2: expect @okButton hidden: Canvas/okButton is shown at (540, 660)"},
        {"expect @farther hidden", "line 2: expect @farther hidden: nothing is named @farther"},
        {"expect pref FieldData0IsOpen 0",
         "line 2: expect pref FieldData0IsOpen 0: saved is 1 (int)"},
        {"expect pref FieldData0IsOpen one", "saved is 1 (int)"},
        {"expect pref shopSeedPer 0.03", "saved is 0.02 (float)"},
        {"expect pref PlayerCoints 1500.0", "saved is '1500' (text)"},
        {"expect pref PlayerSeeds 0",
         "nothing is saved under PlayerSeeds (the game reads its default)"},
    };
    for (const Case& c : cases) {
        const auto outcome = Play(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(outcome.exitCode, 1) << c.line;
        EXPECT_THAT(outcome.error, HasSubstr(c.error)) << c.line;
    }
}

TEST_F(NamedScript, DumpUiWritesEveryShownElementAsJsonLines) {
    ASSERT_EQ(Play("dump-ui\n").exitCode, 0);
    std::vector<std::string> paths;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        // Each line must be a JSON object of its own; a broken line or a missing path throws and
        // fails the test.
        paths.push_back(nlohmann::json::parse(line).at("path").get<std::string>());
    }
    // Parents come before their children. Popup and Dim are left out because the popup is switched
    // off.
    EXPECT_THAT(paths,
                ElementsAre("Canvas", "Canvas/okButton", "Canvas/Label", "Canvas/farButton"));

    const std::string path = std::string(VELMORA_TEST_BINARY_DIR) + "/named script ui.jsonl";
    // A file left by an earlier run could otherwise satisfy the comparison below.
    std::remove(path.c_str());
    ASSERT_EQ(Play("dump-ui " + path + "\n").exitCode, 0);
    std::ifstream in(path);
    std::stringstream file;
    file << in.rdbuf();
    // printed still holds just the first dump. If a dump to a file went to the output as well, it
    // would hold two and differ from the file.
    EXPECT_EQ(file.str(), printed);

    // The line parses, and the path is tried only in play, so the exit code is 1 and not the one
    // for a bad line.
    const auto unwritable = Play("dump-ui /nonexistent/velmora/ui.jsonl\n");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.error, HasSubstr("line 1: dump-ui /nonexistent/velmora/ui.jsonl"));
}

TEST_F(NamedScript, QuitEndsTheScriptThere) {
    const int frame = Time::frameCount();
    // The tap at the end would fail if it were reached, so exit code 0 shows that nothing after
    // quit is played.
    const auto outcome = Play("frames 2\nquit\nframes 50\ntap @nothing\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_TRUE(run.engine().quitRequested());
    EXPECT_EQ(Time::frameCount() - frame, 3);  // two, and the one in which the quit is seen
}

TEST_F(NamedScript, ASubsystemAddsItsOwnVerb) {
    std::vector<std::string> said;
    // A verb is a name, a step that reads the line and a step that plays it. Both steps return an
    // empty string for success and the complaint otherwise. rest holds what follows the verb.
    ScriptVerbs::Add({"say",
                      [](ScriptCommand& c) -> std::string {
                          c.text = c.rest;
                          return c.text.empty() ? "say wants words" : "";
                      },
                      [&](const ScriptCommand& c, ScriptHost&) -> std::string {
                          said.push_back(c.text);
                          return c.text == "no" ? "said no" : "";
                      }});
    EXPECT_EQ(Play("say hello farm\nframes 1\n").exitCode, 0);
    EXPECT_THAT(said, ElementsAre("hello farm"));
    // A complaint from the reading step makes the script a bad one and nothing is played; one from
    // the playing step, as below, gives exit code 1. The player adds the line number in front.
    EXPECT_EQ(Play("say\n").exitCode, PlayScript::BadLineExitCode);
    const auto failed = Play("frames 1\nsay no\n");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.error, "line 2: said no");
    // The playing step refers to the local vector said, so the verb must be removed before the
    // test ends.
    ScriptVerbs::Remove("say");
    EXPECT_THAT(Play("say hello\n").error, HasSubstr("unknown command 'say'"));
}

TEST_F(NamedScript, TheRunnerTapsByNameAndSaysWhyNot) {
    const UIQuery::Lookup tapped = run.TapNamed("okButton");
    ASSERT_TRUE(tapped) << tapped.error;
    // TapNamed only queues the press and release; the click comes with the frames run afterwards.
    run.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    const UIQuery::Lookup missing = run.TapNamed("cancelButton");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "nothing is named @cancelButton");
    // The first name exists and the second does not. Both must be found before anything is queued,
    // or a press without a release could be left behind.
    const UIQuery::Lookup dragged = run.DragNamed("okButton", "nothing", 4);
    EXPECT_FALSE(dragged);
    PointerTrace::events.clear();
    run.RunFrames(6);
    EXPECT_TRUE(PointerTrace::events.empty());  // nothing was queued
    EXPECT_EQ(clicks, 1);
}

}  // namespace
