// The screens in the player's language: every fixed label of the start screen, the HUD, the
// upgrade mode and the cover of a new cycle has its text in both shipped tables, shows English
// when the game starts in English, and follows a language switch during play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "scene/HudLayout.h"
#include "scene/ScreenBuilder.h"
#include "ui/ChangeScenePane.h"
#include "ui/EffectPanel.h"
#include "ui/FieldUpgradeShowButton.h"
#include "ui/GameCanvas.h"
#include "ui/GameHudPane.h"
#include "ui/StartPanel.h"
#include "world/AutoLocalization.h"

namespace {

namespace fs = std::filesystem;

// Labels the player meets and the English they must read; the rest are checked through the
// tables.
struct Seen {
    const char* object;
    const char* english;
};
const Seen kSeen[] = {
    {"titleText", "Velmora Farm"},
    {ScreenBuilder::kStartButton, "Play"},
    {ScreenBuilder::kShopButton, "Shop"},
    {"cameraButton", "View"},
    {ScreenBuilder::kUpgradeSwitch, "Upgrade"},
    {"selectOneButton", "One"},
    {"selectMaxButton", "Max"},
    {ScreenBuilder::kUpgradeClose, "Back"},
    {"addLabel", "Buy"},
    {"infoText", "Choose how many to buy"},
    {HudLayout::kSpeedCaption, "Auto income"},  // what the speed figure counts
};

class LocalisedScreensTest : public ::testing::Test {
protected:
    LocalisedScreensTest() {
        Resources::Clear();
        Resources::SetRoot(fs::path(VELMORA_TEST_BINARY_DIR) / ".." / "assets");
        Localization::Reset();
        config = FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    }
    ~LocalisedScreensTest() override {
        Localization::Reset();
        Resources::Clear();
    }

    void Build() {
        StartPanel::isFirst = true;
        run.store().SetInt("PrivacyFirstNeedShow", 0);
        HeardTheTutorial(run.store());
        run.store().SetInt("FieldData0IsOpen", 1);
        run.LoadScene("Farm", [this](Scene& scene) { FarmScene::Build(scene, config); });
        run.RunFrames(2);
    }

    // Every label that carries a localisation, hidden ones too.
    std::vector<AutoLocalization*> Localised() {
        std::vector<AutoLocalization*> out;
        run.scene().FindObjectsOfType(out, true);
        return out;
    }

    // The text of a localised label on or under an object called `name`, shown or hidden; one
    // that has looked at its language wins over one still waiting (a template, a locked pane).
    std::string Shown(std::string_view name) {
        const Text* waiting = nullptr;
        for (AutoLocalization* label : Localised()) {
            for (const Transform* t = &label->transform(); t != nullptr; t = t->parent()) {
                if (t->gameObject().name() != name) {
                    continue;
                }
                if (label->text() != nullptr) {
                    return label->text()->text();
                }
                waiting = waiting != nullptr ? waiting : label->GetComponent<Text>();
                break;
            }
        }
        return waiting != nullptr ? waiting->text() : "<no label on " + std::string(name) + ">";
    }

    // Everything the player can reach: past the start screen, into the upgrade mode, and the
    // cover of a new cycle shown for a moment.
    void ShowEverything() {
        GameCanvas::Instance()->startPanel->StartButton();
        run.RunFrames(40);
        FieldUpgradeShowButton* upgrade =
            run.scene().FindObjectOfType<FieldUpgradeShowButton>(true);
        ASSERT_NE(upgrade, nullptr);
        upgrade->UpgradeButton();
        run.RunFrames(10);
        GameCanvas::Instance()->effectPanel->changeScenePane->gameObject().SetActive(true);
        run.RunFrames(2);
    }

    // Every localised label in sight shows the text of its key in `language` (a hidden one
    // looks at its first frame in sight).
    void ExpectAllShownIn(std::string_view language) {
        for (AutoLocalization* label : Localised()) {
            if (!label->gameObject().activeInHierarchy()) {
                continue;
            }
            ASSERT_NE(label->text(), nullptr) << label->gameObject().name() << " has not looked";
            EXPECT_EQ(label->text()->text(), label->value().Resolve())
                << language << ": " << label->gameObject().name() << " (" << label->key() << ")";
        }
    }

    // Whether the localisation lookup complained (a missing table or text).
    static bool Complained(const LogCapture& log) {
        for (const LogLine& line : log.Lines()) {
            if (line.tag == "l10n") {
                return true;
            }
        }
        return false;
    }

    FarmConfig config;
    HeadlessRunner run;
};

TEST_F(LocalisedScreensTest, EveryFixedLabelHasItsTextInBothTables) {
    Build();
    const std::vector<AutoLocalization*> labels = Localised();
    ASSERT_GE(labels.size(), 14u);  // start, HUD, the four amounts, back, pane, cover
    for (AutoLocalization* label : labels) {
        const Text* text = label->GetComponent<Text>();
        ASSERT_NE(text, nullptr) << label->gameObject().name();
        // A label not started yet still holds its key as the scene wrote it.
        std::vector<std::string> keys;
        if (label->text() != nullptr || !label->value().empty()) {
            label->value().Keys(keys);
        } else {
            keys.push_back(text->text());
        }
        for (const std::string& key : keys) {
            ASSERT_FALSE(key.empty()) << label->gameObject().name();
            for (std::string_view language : {Localization::kChinese, Localization::kEnglish}) {
                EXPECT_TRUE(Localization::HasText(language, key))
                    << language << " lacks \"" << key << "\"";
            }
            EXPECT_EQ(Localization::GetText(Localization::kChinese, key), key)
                << "the Chinese text is the key itself";
            EXPECT_NE(Localization::GetText(Localization::kEnglish, key), key)
                << "\"" << key << "\" is not translated";
        }
    }
}

TEST_F(LocalisedScreensTest, AGameStartedInEnglishShowsEnglishOnEveryScreen) {
    LogCapture log;
    Localization::SetLanguage(Localization::kEnglish);
    Build();
    EXPECT_EQ(Shown("titleText"), "Velmora Farm");
    EXPECT_EQ(Shown(ScreenBuilder::kStartButton), "Play");
    ShowEverything();
    for (const Seen& seen : kSeen) {
        EXPECT_EQ(Shown(seen.object), seen.english) << seen.object;
    }
    EXPECT_EQ(Shown("coverText"), "A New Farm");
    // The open field's count carries its caption in English too.
    GameObject* count = run.scene().Find("seedCountText");
    ASSERT_NE(count, nullptr);
    EXPECT_THAT(count->GetComponent<Text>()->text(), ::testing::MatchesRegex("Count: [0-9]+"));
    ExpectAllShownIn(Localization::kEnglish);
    EXPECT_FALSE(Complained(log)) << "a missing text was logged";
}

TEST_F(LocalisedScreensTest, ALanguageSwitchDuringPlayChangesEveryLocalisedText) {
    LogCapture log;
    Build();
    ShowEverything();
    EXPECT_EQ(Shown(ScreenBuilder::kShopButton), "商店");
    ExpectAllShownIn(Localization::kChinese);

    Localization::SetLanguage(Localization::kEnglish);
    AutoLocalization::ReflashAll();
    ExpectAllShownIn(Localization::kEnglish);
    for (const Seen& seen : kSeen) {
        EXPECT_EQ(Shown(seen.object), seen.english) << seen.object;
    }

    // A label first shown after the switch reads the new language: the sell button comes with
    // the sixth field.
    run.scene().FindObjectOfType<FieldUpgradeShowButton>(true)->CloseButton();
    FieldUnit& sixth = *FieldGroupManager::Instance()->unitList.at(GameHudPane::kSellFieldIndex);
    sixth.SetOpen();
    sixth.Reflash();
    run.RunFrames(10);
    ASSERT_TRUE(run.scene().Find("sellAnimalButton") != nullptr);
    EXPECT_EQ(Shown("sellAnimalButton"), "Sell");

    Localization::SetLanguage(Localization::kChinese);
    AutoLocalization::ReflashAll();
    ExpectAllShownIn(Localization::kChinese);
    EXPECT_EQ(Shown(ScreenBuilder::kUpgradeSwitch), "升级");
    EXPECT_EQ(Shown("sellAnimalButton"), "出售");
    EXPECT_FALSE(Complained(log)) << "a missing text was logged";
}

}  // namespace
