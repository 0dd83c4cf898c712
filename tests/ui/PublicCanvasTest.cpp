/*
 * Drives the shared pop-ups in a headless scene and checks what the player would see of them, from
 * the privacy notice to the message about a recovered save. Build() lays the canvas out and runs
 * one frame; the tests then call the pop-ups' static entries and read the widgets back through
 * PublicCanvas::Instance(). Time advances as a test runs frames, so a slide or a fade can be
 * checked part of the way through. Resources, the time scale and the store behind PlayerPrefs are
 * set through static calls and outlast a scene, so a test that changes them must put them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/PopupLayout.h"
#include "ui/LightShakePopup.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/RoundPopup.h"
#include "ui/TipPanel.h"

namespace {

class PublicCanvasTest : public ::testing::Test {
protected:
    // The notice text has to be in Resources before Build() lays out the pop-ups. Its first line
    // is what the privacy test expects as the title.
    PublicCanvasTest() {
        Resources::Clear();
        Resources::AddText("text/privacy", "隐私说明\n\n游戏进度只保存在本机。");
    }
    ~PublicCanvasTest() override { Resources::Clear(); }

    void Build() {
        run.LoadScene("Popups", [](Scene& scene) {
            Scene::BuildScope build(scene);
            PopupLayout::Build(scene);
        });
        // One frame runs so that work due in the scene's first frame is done before a test looks
        // at the pop-ups.
        run.RunFrame();
    }
    // Asks for the instance on every call, so it stays right after ReloadScene() replaces the
    // canvas. It must not be used in a scene without one, where Instance() is null.
    PublicCanvas& Canvas() { return *PublicCanvas::Instance(); }
    bool Shown(const Component* popup) { return popup->gameObject().activeSelf(); }
    TipPanel& Tip() { return *Canvas().tipPanel; }
    float TipY() { return Tip().pane->transform().localPosition().y; }
    float HideY() { return Tip().hidePoint->localPosition().y; }
    float ShowY() { return Tip().showPoint->localPosition().y; }

    HeadlessRunner run;
};

}  // namespace

TEST_F(PublicCanvasTest, ThePrivacyNoticeShowsOnAFreshInstallUntilAcceptedAndNeverAgain) {
    Build();
    EXPECT_TRUE(Shown(Canvas().privacePanel.Get()));
    EXPECT_THAT(Canvas()
                    .privacePanel->gameObject()
                    .transform()
                    .Find("pane")
                    ->Find("titleText")
                    ->gameObject()
                    .GetComponent<Text>()
                    ->text(),
                "隐私说明");
    run.ReloadScene();  // a new farm cycle before accepting: still due
    run.RunFrame();
    EXPECT_TRUE(Shown(Canvas().privacePanel.Get()));

    Canvas().privacePanel->OKButton();
    EXPECT_FALSE(Shown(Canvas().privacePanel.Get()));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(PrivacePanel::kFirstNeedShowKey, -1), 0);
    run.ReloadScene();
    run.RunFrame();
    EXPECT_FALSE(Shown(Canvas().privacePanel.Get()));
}

TEST_F(PublicCanvasTest, TheMessageBoxRunsItsCallbackAfterItIsGoneAndAnotherMessageReplacesIt) {
    Build();
    PopUpPanel& box = *Canvas().popUpPanel;
    PopUpPanel::Show("金币不足", {}, "确定");
    EXPECT_TRUE(Shown(&box));
    EXPECT_EQ(box.showText->text(), "金币不足");
    EXPECT_EQ(box.buttonText->text(), "确定");
    box.CloseButton();  // no callback: it just closes
    EXPECT_FALSE(Shown(&box));

    int firstCalls = 0;
    // Starts as true so that false at the end proves two things: the callback ran, and the box was
    // already hidden when it did.
    bool shownDuringCallback = true;
    PopUpPanel::Show("第一条", [&] { ++firstCalls; });
    // Shown while the first message is still open: it takes over the text, the button and the
    // callback, and the first callback is dropped without being run.
    PopUpPanel::Show("第二条", [&] { shownDuringCallback = Shown(&box); });
    EXPECT_EQ(box.showText->text(), "第二条");
    // No button text was given, so the label is empty and does not keep the one from the earlier
    // message.
    EXPECT_EQ(box.buttonText->text(), "");
    box.CloseButton();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_FALSE(shownDuringCallback);
    box.CloseButton();  // once run, the callback is forgotten
}

TEST_F(PublicCanvasTest, TheMessageBoxPopsUpInHalfARealSecondAlsoAtDoubleSpeed) {
    Build();
    Time::SetTimeScale(2.0f);
    PopUpPanel::Show("派对开始");
    Transform& pane = *Canvas().popUpPanel->pane;
    EXPECT_EQ(pane.localScale().x, 0.0f);
    run.RunSeconds(0.25);
    EXPECT_GT(pane.localScale().x, 0.5f);
    // Half way through, the scale may be anywhere between 0.5 and 1.5, which leaves room for an
    // easing that overshoots full size.
    EXPECT_LT(std::abs(pane.localScale().x - 1.0f) + 0.0f, 0.5f);
    // 0.55 s in all, just past the half second, so the scale has to have settled at exactly 1.
    run.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(pane.localScale().x, 1.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(PublicCanvasTest, ATipSlidesInStaysItsGameTimeAndSlidesOut) {
    struct Case {
        float timeScale;
        double onScreen;  // real seconds between arriving and starting back
    };
    // The slides take 0.3 real seconds at either speed, but the stay is game time: 3 s last 3.0
    // real seconds at normal speed and 1.5 at double. At normal speed the checks fall at 0.15 s
    // (half way in), 3.25 s (still in place), 3.45 s (half way back) and 3.65 s (gone); at double
    // speed the last three come 1.5 s earlier.
    for (const Case c : {Case{1.0f, 3.0}, Case{2.0f, 1.5}}) {
        SCOPED_TRACE(c.timeScale);
        Build();
        Time::SetTimeScale(c.timeScale);
        TipPanel::Show("土地升级到 2 级", 3.0f);
        EXPECT_TRUE(Tip().IsShowing());
        EXPECT_EQ(Tip().showText->text(), "土地升级到 2 级");
        EXPECT_FLOAT_EQ(TipY(), HideY());
        run.RunSeconds(0.15);
        EXPECT_NEAR(TipY(), (HideY() + ShowY()) / 2.0f, 1.0f);  // linear, on real time
        run.RunSeconds(0.15 + c.onScreen - 0.05);
        EXPECT_FLOAT_EQ(TipY(), ShowY());
        run.RunSeconds(0.05 + 0.15);  // half way back
        // within a frame: the return starts in the frame after its delayed call
        EXPECT_NEAR(TipY(), (HideY() + ShowY()) / 2.0f, 30.0f);
        EXPECT_TRUE(Tip().IsShowing());
        run.RunSeconds(0.2);
        EXPECT_FALSE(Tip().IsShowing());
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(PublicCanvasTest, ASecondTipIsNotCutShortByTheFirstOnesReturn) {
    Build();
    TipPanel::Show("第一条", 3.0f);
    run.RunSeconds(2.0);
    TipPanel::Show("第二条", 3.0f);
    // By the timings of the test above, the first tip would start back at 3.3 s. The second, shown
    // at 2.0 s, is due to leave at about 5.3 s, so it must still be in place at 5.0 s and gone at
    // 6.0 s.
    run.RunSeconds(3.0);  // the first tip's return would be due by now
    EXPECT_FLOAT_EQ(TipY(), ShowY());
    run.RunSeconds(1.0);
    EXPECT_FALSE(Tip().IsShowing());
}

TEST_F(PublicCanvasTest, TheWaitingIndicatorHidesAfterThirtyGameSecondsOrWhenAsked) {
    Build();
    RoundPopup::Show();
    EXPECT_TRUE(Shown(Canvas().roundPopup.Get()));
    // Looks just before and just after the limit, at 29.9 and 30.1 s; at the normal time scale
    // these are game seconds too.
    run.RunSeconds(29.9);
    EXPECT_TRUE(Shown(Canvas().roundPopup.Get()));
    run.RunSeconds(0.2);
    EXPECT_FALSE(Shown(Canvas().roundPopup.Get()));
    RoundPopup::Show();
    RoundPopup::Hide();
    EXPECT_FALSE(Shown(Canvas().roundPopup.Get()));
}

TEST_F(PublicCanvasTest, TheFlashFadesFromHalfAlphaAndHides) {
    Build();
    LightShakePopup::Show();
    Image& flash = *Canvas().lightShakePopup->lightShake;
    EXPECT_TRUE(Shown(Canvas().lightShakePopup.Get()));
    run.RunFrame();
    EXPECT_NEAR(flash.color().a, 0.5f, 0.01f);
    run.RunSeconds(0.4);
    // The fade follows 0.5 * (1 - t * t). After 0.4 s of about 0.8, t is 0.5 and the alpha 0.375,
    // where a linear fade would already be at 0.25.
    EXPECT_NEAR(flash.color().a, 0.5f * (1.0f - 0.25f), 0.03f);  // in-quad: slow at first
    run.RunSeconds(0.45);
    EXPECT_FALSE(Shown(Canvas().lightShakePopup.Get()));
    EXPECT_NEAR(flash.color().a, 0.0f, 0.01f);
}

TEST_F(PublicCanvasTest, WithoutASharedCanvasTheEntriesDoNothing) {
    // With no canvas in the scene Instance() is null, so each static entry has to cope with that
    // itself. A message that could not be shown must not run its callback either.
    run.LoadScene("Empty", [](Scene&) {});
    run.RunFrame();
    bool called = false;
    PopUpPanel::Show("x", [&] { called = true; });
    TipPanel::Show("x");
    RoundPopup::Show();
    RoundPopup::Hide();
    LightShakePopup::Show();
    PrivacePanel::FirstShow();
    run.RunFrames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(PublicCanvas::Instance(), nullptr);
}

namespace {

// A store that had to recover the save at start, as the SQLite store reports it.
class RecoveredStore : public MemoryStore {
public:
    // Set during construction, so the notice is already waiting when the first scene asks for it.
    explicit RecoveredStore(Notice::Kind kind) { notice.kind = kind; }
};

}  // namespace

// Does its own set-up and clean-up instead of using the fixture, whose runner is made with default
// options and not with this test's store.
TEST(PublicCanvasSaveNotice, WhatHappenedToTheSaveIsToldOnceInTheMessageBox) {
    Resources::Clear();
    Resources::AddText("text/privacy", "隐私说明\n\n游戏进度只保存在本机。");
    RecoveredStore store(SettingsStore::Notice::Kind::BackupRestored);
    // Marks the privacy notice as accepted, so that the message about the save is the only one
    // due.
    store.SetInt(PrivacePanel::kFirstNeedShowKey, 0);
    PlayerPrefs::Use(&store);
    {
        // The runner lives in an inner block so that it and its scene are gone before PlayerPrefs
        // lets go of the store. With ownStore off, PlayerPrefs stays on the store set above.
        HeadlessOptions options;
        options.ownStore = false;
        HeadlessRunner run(options);
        auto build = [](Scene& scene) {
            Scene::BuildScope scope(scene);
            PopupLayout::Build(scene);
        };
        run.LoadScene("Popups", build);
        run.RunFrame();
        PopUpPanel& box = *PublicCanvas::Instance()->popUpPanel;
        ASSERT_TRUE(box.gameObject().activeSelf());
        EXPECT_EQ(box.showText->text(),
                  PublicCanvas::SaveNoticeText(SettingsStore::Notice::Kind::BackupRestored));
        // Telling the player also clears the notice in the store, which is why the next scene load
        // finds nothing to say.
        EXPECT_EQ(store.PendingNotice().kind, SettingsStore::Notice::Kind::None);

        // Told once: the next scene load shows nothing.
        run.LoadScene("Popups", build);
        run.RunFrame();
        EXPECT_FALSE(PublicCanvas::Instance()->popUpPanel->gameObject().activeSelf());
    }
    // The store is a local variable, so PlayerPrefs must drop its pointer before the test returns.
    PlayerPrefs::Use(nullptr);
    Resources::Clear();

    for (auto kind :
         {SettingsStore::Notice::Kind::SaveReset, SettingsStore::Notice::Kind::NotSaving}) {
        EXPECT_NE(PublicCanvas::SaveNoticeText(kind), nullptr);
    }
    // With nothing to tell the text is a null pointer, not an empty string, so a caller has to
    // check before using it.
    EXPECT_EQ(PublicCanvas::SaveNoticeText(SettingsStore::Notice::Kind::None), nullptr);
}
