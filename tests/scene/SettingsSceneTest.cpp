// The settings screen as a player meets it: the gear on the HUD opens it, every switch applies
// at once, is kept in the save and holds after the farm is built again; music and sound off
// are silence in the mix, whatever plays later.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerScreensFixture.h"
#include "ScreenTestSupport.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIView.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/SettingsLayout.h"
#include "services/AnalyticsHelper.h"
#include "ui/GameCanvas.h"
#include "ui/PrivacePanel.h"
#include "ui/PublicCanvas.h"
#include "ui/SettingsPanel.h"
#include "world/FPSShow.h"
#include "world/SoundManager.h"

namespace {

using Bus = AudioOutput::Bus;

// Opens the settings on the farm scene, works the switches, then checks caption, engine state and
// stored key together. A save a test wants to begin with is written to run.store() before Build(),
// since the choices are applied while the farm is built. Mixer mutes, language, frame cap and the
// start screen flag live outside the scene and outlast a reload, so a test that a choice was kept
// must first put them back to what a new program has, partly in Restart() and partly by hand
// before it.
class SettingsScene : public PlayerScreensFixture {
protected:
    // The 30 frames let the show animation finish, so that later taps land on a panel at rest. A
    // failed ASSERT here returns from this helper alone; the calling test goes on.
    void OpenSettings() {
        TapNamed(SettingsLayout::kGearButton);
        run.RunFrames(30);
        ASSERT_TRUE(Shown(SettingsLayout::kPanel));
    }
    // The caption of a switch ("开" or "关").
    std::string SwitchText(const char* name) {
        // Relies on the caption being the first child of the switch; another child put before it
        // in the layout would break this lookup.
        return Find(name)->transform().GetChild(0).gameObject().GetComponent<Text>()->text();
    }
    std::string SwitchSprite(const char* name) { return Find(name)->GetComponent<Image>()->sprite; }
    // The program again on the same save: a new mixer with nothing muted, the start screen.
    void Restart() {
        // The mutes are lifted before the reload, so silence measured afterwards has to come from
        // the save being read again. Without these two lines a mute left over from before would
        // pass for a kept setting.
        run.audio().SetBusMuted(Bus::Music, false);
        run.audio().SetBusMuted(Bus::Sound, false);
        // Static, so it stays false once the game was started; a reload would then skip the start
        // screen and the tap on the start button below would find nothing to press.
        StartPanel::isFirst = true;
        run.ReloadScene();
        run.RunFrames(10);
        TapNamed(ScreenBuilder::kStartButton);
        run.RunFrames(40);
    }
};

}  // namespace

TEST_F(SettingsScene, TheGearOpensTheSettingsWithTheirAnimationAndTheyCloseByButtonOrKey) {
    Build();
    TapNamed(SettingsLayout::kGearButton);
    SettingsPanel& panel = *GameCanvas::Instance()->settingsPanel;
    // Asked straight after the tap, while the animation still runs; with 30 more frames it is
    // over, as the next check shows.
    EXPECT_TRUE(panel.uiView->IsShowAnimationRunning());
    run.RunFrames(30);
    EXPECT_FALSE(panel.uiView->IsShowAnimationRunning());
    ASSERT_TRUE(Shown(SettingsLayout::kPanel));
    // As a new player finds them: music and sound on, uploading off.
    EXPECT_EQ(SwitchText(SettingsLayout::kMusicButton), "开");
    EXPECT_EQ(SwitchText(SettingsLayout::kSoundButton), "开");
    EXPECT_EQ(SwitchText(SettingsLayout::kUploadButton), "关");
    EXPECT_EQ(SwitchSprite(SettingsLayout::kUploadButton), SettingsPanel::kOffSprite);
    EXPECT_EQ(Find(SettingsLayout::kVersionText)->GetComponent<Text>()->text(),
              std::string("版本 ") + VELMORA_VERSION);

    TapNamed(SettingsLayout::kCloseButton);
    // The panel stays up while it slides away, so being hidden is checked after another 30 frames.
    EXPECT_TRUE(panel.uiView->IsHideAnimationRunning());
    run.RunFrames(30);
    EXPECT_FALSE(Shown(SettingsLayout::kPanel));
    OpenSettings();
    Escape();
    run.RunFrames(30);
    EXPECT_FALSE(Shown(SettingsLayout::kPanel));
}

TEST_F(SettingsScene, MusicOffIsSilenceInTheMixThroughAPartyADuckAndAReload) {
    Build();
    // Asserted before the switch is touched: if no music were audible here, the zeros below would
    // prove nothing.
    ASSERT_GT(run.audio().Loudest(Bus::Music), 0.0f);  // the farm's music plays
    OpenSettings();
    TapNamed(SettingsLayout::kMusicButton);
    EXPECT_EQ(SwitchText(SettingsLayout::kMusicButton), "关");
    // The fallback of -1 tells a stored 0 apart from a missing key, which would also mean
    // something here: music on.
    EXPECT_EQ(run.store().GetInt(SoundManager::kMusicOnKey, -1), 0);
    EXPECT_EQ(run.audio().Loudest(Bus::Music), 0.0f);
    EXPECT_TRUE(SoundManager::Instance()->normalBGM->isPlaying());  // on, at no volume

    // The party's music, a volume set later and the end of an ad's ducking stay silent too.
    SoundManager::Instance()->PlayPartyBGM();
    // Volume and ducking act on the level of the music itself. A switch that worked by turning
    // volumes down would be undone by setting 1.0 here or by the duck going from 0.25 back to 1;
    // muting the bus holds through both.
    SoundManager::Instance()->partyBGM->SetVolume(1.0f);
    AudioSource::SetMusicDuck(0.25f);
    AudioSource::SetMusicDuck(1.0f);
    EXPECT_EQ(run.audio().Loudest(Bus::Music), 0.0f);
    SoundManager::Instance()->BackBGM();
    EXPECT_GT(run.audio().Loudest(Bus::Sound), 0.0f);  // the buttons are still heard

    Restart();
    EXPECT_EQ(run.audio().Loudest(Bus::Music), 0.0f);
    EXPECT_TRUE(SoundManager::Instance()->normalBGM->isPlaying());
    OpenSettings();
    EXPECT_EQ(SwitchText(SettingsLayout::kMusicButton), "关");
    TapNamed(SettingsLayout::kMusicButton);
    // The level expected is the 0.6 of the farm's own music, not the 1.0 given to the party's
    // source before the restart.
    EXPECT_NEAR(run.audio().Loudest(Bus::Music), 0.6f, 1e-6f);  // back where it was set
    // On is the default: the save drops the "off" it held, and the key reads as on.
    EXPECT_FALSE(run.store().HasKey(SoundManager::kMusicOnKey));
}

TEST_F(SettingsScene, SoundOffSilencesTheEffectsButNotTheMusic) {
    Build();
    OpenSettings();
    TapNamed(SettingsLayout::kSoundButton);  // its own click is the last sound heard
    EXPECT_EQ(SwitchText(SettingsLayout::kSoundButton), "关");
    EXPECT_EQ(run.store().GetInt(SoundManager::kSoundOnKey, -1), 0);
    EXPECT_EQ(run.audio().Loudest(Bus::Sound), 0.0f);
    // Counted after the sound switch was tapped, so its own click is already included and the
    // close button accounts for exactly one more.
    const int clicks = run.audio().Count("按钮");
    TapNamed(SettingsLayout::kCloseButton);
    run.RunFrames(30);
    EXPECT_EQ(run.audio().Count("按钮"), clicks + 1);  // played, into a muted bus
    EXPECT_EQ(run.audio().Loudest(Bus::Sound), 0.0f);
    EXPECT_GT(run.audio().Loudest(Bus::Music), 0.0f);
    Restart();
    // Plays an effect on purpose after the restart, so that the zero on the sound bus comes from
    // the mute and not from a lack of sounds.
    SoundManager::PlayOneShot("金币");
    EXPECT_EQ(run.audio().Loudest(Bus::Sound), 0.0f);
    EXPECT_GT(run.audio().Loudest(Bus::Music), 0.0f);
}

TEST_F(SettingsScene, UploadingIsOffUntilSwitchedOnAndStaysAsChosen) {
    Build();
    EXPECT_FALSE(AnalyticsHelper::UploadEnabled());
    OpenSettings();
    TapNamed(SettingsLayout::kUploadButton);
    EXPECT_EQ(SwitchText(SettingsLayout::kUploadButton), "开");
    EXPECT_TRUE(AnalyticsHelper::UploadEnabled());
    // Uploading is off by default, the reverse of music and sound: here the switched-on state is
    // the one written, as 1, and switching off again removes the key.
    EXPECT_EQ(run.store().GetInt(AnalyticsHelper::kUploadKey, -1), 1);
    Restart();
    OpenSettings();
    EXPECT_EQ(SwitchText(SettingsLayout::kUploadButton), "开");
    TapNamed(SettingsLayout::kUploadButton);
    EXPECT_FALSE(AnalyticsHelper::UploadEnabled());
    EXPECT_FALSE(run.store().HasKey(AnalyticsHelper::kUploadKey));  // off, the default
}

TEST_F(SettingsScene, DamagedSettingsReadAsTheirDefaults) {
    struct Case {
        const char* key;
        std::function<void(MemoryStore&)> damage;
    };
    // The values fail in different ways: a string or a fraction where a 0 or 1 belongs, whole
    // numbers outside that pair (7 and 2), a number in place of a language name, and a cap of 45
    // where the switch offers 30 and 60. They go into one store together, so a single build has to
    // cope with the lot.
    const Case cases[] = {
        {SoundManager::kMusicOnKey,
         [](MemoryStore& s) { s.SetString(SoundManager::kMusicOnKey, "off"); }},
        {SoundManager::kSoundOnKey,
         [](MemoryStore& s) { s.SetFloat(SoundManager::kSoundOnKey, 0.5f); }},
        {AnalyticsHelper::kUploadKey,
         [](MemoryStore& s) { s.SetInt(AnalyticsHelper::kUploadKey, 7); }},
        {SettingsPanel::kShowFpsKey,
         [](MemoryStore& s) { s.SetInt(SettingsPanel::kShowFpsKey, 2); }},
        {SettingsPanel::kLanguageKey,
         [](MemoryStore& s) { s.SetInt(SettingsPanel::kLanguageKey, 1); }},
        {SettingsPanel::kFpsCapKey,
         [](MemoryStore& s) { s.SetInt(SettingsPanel::kFpsCapKey, 45); }},
    };
    // The cap is static. Starting away from 60 means the 60 expected below must have been set
    // again, not merely left over.
    FrameRate::SetCap(SettingsPanel::kSavingFps);  // what a damaged value must not leave
    for (const Case& c : cases) {
        c.damage(run.store());
    }
    // Comes after the damage, because the settings are read during the build.
    Build();
    EXPECT_TRUE(SoundManager::MusicOn());
    EXPECT_TRUE(SoundManager::SoundOn());
    EXPECT_FALSE(AnalyticsHelper::UploadEnabled());
    EXPECT_GT(run.audio().Loudest(Bus::Music), 0.0f);
    EXPECT_FALSE(run.scene().FindObjectOfType<FPSShow>(true)->shown());
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(FrameRate::cap(), 60);
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "60");
    EXPECT_EQ(SwitchText(SettingsLayout::kMusicButton), "开");
    EXPECT_EQ(SwitchText(SettingsLayout::kSoundButton), "开");
    EXPECT_EQ(SwitchText(SettingsLayout::kUploadButton), "关");
    EXPECT_EQ(SwitchText(SettingsLayout::kFpsButton), "关");
    EXPECT_EQ(ShownText(SettingsLayout::kLanguageButton), "中文");
}

TEST_F(SettingsScene, ThePrivacyNoticeShowsAgainOverTheSettings) {
    Build();
    OpenSettings();
    TapNamed(SettingsLayout::kPrivacyButton);
    run.RunFrames(5);
    ASSERT_TRUE(Shown("PrivacePanel"));
    Shoot("settings-privacy");
    // One press closes one layer: the notice goes and the settings beneath it remain, ready for
    // the next tap.
    Escape();  // the notice first
    EXPECT_FALSE(Shown("PrivacePanel"));
    EXPECT_TRUE(Shown(SettingsLayout::kPanel));
    // Agreed to before: it asks for nothing again, its one button closes it.
    TapNamed(SettingsLayout::kPrivacyButton);
    EXPECT_TRUE(Hidden("okButton"));
    EXPECT_EQ(ShownText("privacyCloseButton"), "关闭");
    TapNamed("privacyCloseButton");
    EXPECT_FALSE(Shown("PrivacePanel"));
    // Reading the notice again and closing it does not make it due again for the next start.
    EXPECT_FALSE(PrivacePanel::FirstNeedShow());
    EXPECT_TRUE(Shown(SettingsLayout::kPanel));
    // So in English.
    TapNamed(SettingsLayout::kLanguageButton);
    // The notice is opened anew after the language change, so its caption is checked in a panel
    // that was closed when the switch happened.
    TapNamed(SettingsLayout::kPrivacyButton);
    EXPECT_EQ(ShownText("privacyCloseButton"), "Close");
}

TEST_F(SettingsScene, ANoticeStillDueAsksForAgreementWithNoCloseButton) {
    // Leaves the notice due and the start screen unpassed, so the test itself answers the notice;
    // the plain Build() of the other tests gets past both.
    Build(/*noticeAccepted=*/false, /*start=*/false);
    EXPECT_EQ(ShownText("okButton"), "同意");
    EXPECT_TRUE(Hidden("privacyCloseButton"));
    TapNamed("okButton");
    EXPECT_FALSE(PrivacePanel::FirstNeedShow());
    EXPECT_FALSE(Shown("PrivacePanel"));
}

TEST_F(SettingsScene, TheLanguageSwitchesEveryLabelAtOnceAndIsKeptForTheNextStart) {
    Build();
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kLanguageButton), "中文");
    TapNamed(SettingsLayout::kLanguageButton);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // The language is kept by name as a string, unlike the other choices, which are stored as
    // integers.
    EXPECT_EQ(run.store().GetString(SettingsPanel::kLanguageKey, ""), "English");
    // The settings themselves, what the game rewrites and the HUD under them follow at once.
    EXPECT_EQ(ShownText(SettingsLayout::kLanguageButton), "English");
    EXPECT_EQ(ShownText("SettingsPanel/pane/titleText"), "Settings");
    EXPECT_EQ(ShownText(SettingsLayout::kMusicButton), "On");
    EXPECT_EQ(ShownText(SettingsLayout::kUploadButton), "Off");
    EXPECT_EQ(ShownText(SettingsLayout::kVersionText), std::string("Version ") + VELMORA_VERSION);
    Shoot("settings-english");
    TapNamed(SettingsLayout::kCloseButton);
    run.RunFrames(30);
    EXPECT_EQ(ShownText(ScreenBuilder::kUpgradeSwitch), "Upgrade");

    // The current language outlives the scene. Without this reset, the English found after the
    // restart could be left over instead of read from the save.
    Localization::Reset();  // a new program starts in Chinese
    Restart();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(ShownText(ScreenBuilder::kUpgradeSwitch), "Upgrade");
    OpenSettings();
    TapNamed(SettingsLayout::kLanguageButton);
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(ShownText(SettingsLayout::kMusicButton), "开");
}

TEST_F(SettingsScene, ALanguageGivenForTheRunOrADamagedOneLeavesTheLanguageAsItIs) {
    struct Case {
        const char* what;
        const char* saved;
        bool fromCommandLine;
    };
    // Both rounds must end in Chinese for different reasons: "Klingon" is no language the game
    // has, while "English" is valid but must give way to the command line. No language is actually
    // set for the second round, so the one in force after Reset() has to stay.
    for (const Case& c : {Case{"a damaged choice", "Klingon", false},
                          Case{"a language given on the command line", "English", true}}) {
        SCOPED_TRACE(c.what);
        run.store().SetString(SettingsPanel::kLanguageKey, c.saved);
        SettingsPanel::languageFromCommandLine = c.fromCommandLine;
        Localization::Reset();
        StartPanel::isFirst = true;
        // The first round finds no settings panel and builds the farm; the second finds the one
        // already built and restarts on the same store.
        if (run.scene().FindObjectOfType<SettingsPanel>(true) == nullptr) {
            Build();
        } else {
            Restart();
        }
        EXPECT_EQ(Localization::CurrentLanguage(), "Chinese");
        EXPECT_EQ(ShownText(ScreenBuilder::kUpgradeSwitch), "升级");
    }
}

TEST_F(SettingsScene, TheFrameRateDisplayIsSwitchedHereAndKeptForTheNextStart) {
    Build();
    FPSShow* display = run.scene().FindObjectOfType<FPSShow>(true);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->shown());
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsButton), "关");
    TapNamed(SettingsLayout::kFpsButton);
    EXPECT_TRUE(display->shown());
    EXPECT_EQ(ShownText(SettingsLayout::kFpsButton), "开");
    EXPECT_EQ(run.store().GetInt(SettingsPanel::kShowFpsKey, -1), 1);
    Restart();
    // The reload builds the scene anew, so the pointer fetched before it must not be used again.
    display = run.scene().FindObjectOfType<FPSShow>(true);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->shown());
    // The development key F hides it; the settings show what is on screen.
    run.PressKey(FPSShow::kToggleKey);
    run.RunFrames(2);
    EXPECT_FALSE(display->shown());
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsButton), "关");
    // A single tap brings the display back, so the switch works from what the key left on screen.
    // One that remembered its own "on" from the restart would turn the display off instead.
    TapNamed(SettingsLayout::kFpsButton);
    EXPECT_TRUE(display->shown());
}

TEST_F(SettingsScene, TheFrameRateIsChosenHereAppliedAtOnceAndKeptForTheNextStart) {
    Build();
    EXPECT_EQ(FrameRate::cap(), 60);  // a new player's
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "60");
    TapNamed(SettingsLayout::kFpsCapButton);
    EXPECT_EQ(FrameRate::cap(), 30);
    // The cap is applied as a minimum frame time: 30 frames a second give 1/30 s each.
    EXPECT_DOUBLE_EQ(FrameRate::MinFrameSeconds(), 1.0 / 30);
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "30");
    EXPECT_EQ(run.store().GetInt(SettingsPanel::kFpsCapKey, -1), 30);

    // Clears the 30 chosen above, which is static and would survive the reload, so the 30 after
    // the restart has to come from the save.
    FrameRate::SetCap(0);  // a new program aims at 60 until the save is read
    Restart();
    EXPECT_EQ(FrameRate::cap(), 30);
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "30");
    TapNamed(SettingsLayout::kFpsCapButton);
    EXPECT_EQ(FrameRate::cap(), 60);
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "60");
    EXPECT_FALSE(run.store().HasKey(SettingsPanel::kFpsCapKey));  // 60, the default
}

TEST_F(SettingsScene, AFrameRateGivenForTheRunHoldsOverTheSavedOneUntilThePlayerPicks) {
    run.store().SetInt(SettingsPanel::kFpsCapKey, 30);
    SettingsPanel::fpsCapFromCommandLine = true;
    // 45 is neither the saved 30 nor the default 60, so the cap read after the build shows which
    // source won. The flag and the cap must both be set before Build().
    FrameRate::SetCap(45);  // --fps-cap 45
    Build();
    EXPECT_EQ(FrameRate::cap(), 45);
    OpenSettings();
    EXPECT_EQ(ShownText(SettingsLayout::kFpsCapButton), "45");
    // 45 is not one of the switch's own values; the first tap from it goes to 30, and from then on
    // the player's pick replaces the one given for the run.
    TapNamed(SettingsLayout::kFpsCapButton);
    EXPECT_EQ(FrameRate::cap(), 30);
    EXPECT_EQ(run.store().GetInt(SettingsPanel::kFpsCapKey, -1), 30);
}
