// The text tables against the game's content: both tables hold the same keys, the Chinese is
// the key itself and the English is English with the same marks to fill; every text of the
// content a player can meet (the animals, every kind of offer for every field, the goals, the
// helper's lines, the visitors' talk and names, the privacy notice) has its entry in both; and
// each of them fits where it is shown, in both languages, at every phone shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerScreenStates.h"
#include "economy/BuffUnit.h"
#include "platform/engine/Resources.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "scene/PopupLayout.h"
#include "ui/GoalPane.h"
#include "ui/SettingsPanel.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCTalkDataManager.h"
#include "world/AutoLocalization.h"

namespace {

namespace fs = std::filesystem;

const fs::path kText = fs::path(VELMORA_SOURCE_DIR) / "assets" / "text";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::map<std::string, std::string> Table(const char* language) {
    const nlohmann::json json = nlohmann::json::parse(
        ReadFile(kText / "Localization" / (std::string(language) + ".json")), nullptr, false);
    std::map<std::string, std::string> table;
    if (!json.is_object()) {
        ADD_FAILURE() << language << ".json is not an object of texts";
        return table;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        EXPECT_TRUE(it.value().is_string()) << language << ": " << it.key();
        table[it.key()] = it.value().is_string() ? it.value().get<std::string>() : "";
    }
    return table;
}

bool HasChinese(const std::string& text) {
    // Chinese characters and full-width punctuation all lie at U+3000 and above in 3-byte
    // UTF-8: a lead byte of E3 to E9, or EF BC/BD for the full-width forms.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead >= 0xE3 && lead <= 0xE9) || (lead == 0xEF && (next == 0xBC || next == 0xBD))) {
            return true;
        }
    }
    return false;
}

std::multiset<std::string> Marks(const std::string& text) {
    static const std::regex mark(R"(\{\d+\})");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark);
         it != std::sregex_iterator(); ++it) {
        out.insert(it->str());
    }
    return out;
}

TEST(TextTables, BothTablesHoldTheSameKeysTheChineseItselfAndEnglishWithTheSameMarks) {
    const std::map<std::string, std::string> chinese = Table("Chinese");
    const std::map<std::string, std::string> english = Table("English");
    ASSERT_FALSE(chinese.empty());
    for (const auto& [key, text] : chinese) {
        EXPECT_EQ(text, key) << "the Chinese table's text is its key";
        EXPECT_TRUE(english.contains(key)) << "no English for \"" << key << "\"";
    }
    for (const auto& [key, text] : english) {
        EXPECT_TRUE(chinese.contains(key)) << "no Chinese for \"" << key << "\"";
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(HasChinese(text)) << "Chinese in the English of \"" << key << "\": " << text;
        EXPECT_EQ(Marks(text), Marks(key))
            << "\"" << key << "\" and its English fill in other things";
    }
}

// The farm built in Chinese, for what its content says.
class ContentTexts : public ::testing::Test {
protected:
    ContentTexts() : play(1080, 1920) {
        Localization::Reset();
        play.Start();
    }
    ~ContentTexts() override { Localization::Reset(); }

    // Every text of the content a player can meet, as the game puts it on screen.
    std::vector<std::pair<std::string, LocalText>> Everything() {
        std::vector<std::pair<std::string, LocalText>> all;
        for (const FarmConfig::Field& field : play.config.fields) {
            all.emplace_back("animal", LocalText(field.animalName));
        }
        for (int type = 0; type <= static_cast<int>(BuffType::GetSeed); ++type) {
            for (int target = 0; target <= static_cast<int>(BuffObject::FieldAll); ++target) {
                const BuffUnit unit(static_cast<BuffObject>(target), static_cast<BuffType>(type),
                                    "25", MoneyType::Coin, "1K");
                all.emplace_back("offer", unit.describeText());
            }
        }
        for (int step = 0; step < GuideManager::kStepCount; ++step) {
            // (the last steps have none)
            if (LocalText goal = GoalPane::GoalOf(static_cast<GuideManager::Step>(step));
                !goal.empty()) {
                all.emplace_back("goal", std::move(goal));
            }
        }
        for (const FarmConfig::GuideLines& lines : play.config.guide) {
            for (const std::string& line : lines.talk) {
                all.emplace_back("helper", LocalText(line));
            }
        }
        for (const NPCTalkDataManager::TalkGroup& group :
             NPCTalkDataManager::ParseTalkTable(play.config.npcTalkText)) {
            all.emplace_back("visitor", LocalText(group.walkTalk));
            all.emplace_back("guest", LocalText(group.buffTalk));
        }
        const std::string notice = ReadFile(kText / "privacy.txt");
        all.emplace_back("privacy", LocalText(notice.substr(0, notice.find('\n'))));
        all.emplace_back("privacy", PopupLayout::PrivacyBody(notice.substr(notice.find('\n'))));
        return all;
    }

    ScreenStatePlay play;
};

TEST_F(ContentTexts, EveryTextOfTheContentHasItsEntryInBothTables) {
    int keys = 0;
    for (const auto& [what, text] : Everything()) {
        std::vector<std::string> used;
        text.Keys(used);
        EXPECT_FALSE(used.empty()) << what;
        for (const std::string& key : used) {
            ++keys;
            EXPECT_TRUE(Localization::HasText(Localization::kChinese, key))
                << what << ": no Chinese entry for \"" << key << "\"";
            EXPECT_TRUE(Localization::HasText(Localization::kEnglish, key))
                << what << ": no English entry for \"" << key << "\"";
        }
    }
    EXPECT_GT(keys, 150);
}

TEST_F(ContentTexts, EveryNameCharacterGivesAnEnglishNameOfItsOwn) {
    const NPCTalkDataManager& talk = *NPCTalkDataManager::Instance();
    const std::vector<std::string>& syllables = talk.nameCharacters();
    ASSERT_FALSE(syllables.empty());
    std::set<std::string> names;
    for (const std::string& syllable : syllables) {
        const std::string name = talk.EnglishName(syllable + syllable);
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(HasChinese(name)) << syllable << syllable << " is " << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), syllables.size()) << "two characters share an English name";
    // And a name no longer in the name text still gets one of the list.
    const std::string stranger = talk.EnglishName("鑫鑫");
    EXPECT_NE(std::find(talk.englishNames().begin(), talk.englishNames().end(), stranger),
              talk.englishNames().end());
}

// Every text of the content, one after the other, on the label that shows it in the game, in
// one language at one shape: each must fit that label's box.
struct FitCase {
    bool english;
    std::size_t shape;
};

class ContentTextFit : public ::testing::TestWithParam<FitCase> {
protected:
    void TearDown() override {
        Localization::Reset();
        SettingsPanel::languageFromCommandLine = false;
    }

    // Shows each text on the label at `path` of the screen `state` leads to, and draws it.
    void ExpectEachFits(const char* state, const char* path,
                        const std::function<std::vector<LocalText>()>& texts) {
        const ScreenShape& shape = kScreenShapes[GetParam().shape];
        SCOPED_TRACE(std::string(state) + " at " + shape.name);
        Localization::Reset();
        ScreenStatePlay play(shape.width, shape.height);
        play.ChooseLanguage(GetParam().english ? "English" : "Chinese");
        for (const ScreenState& s : PlayerScreenStates()) {
            if (std::string_view(s.name) == state) {
                s.reach(play);
            }
        }
        ASSERT_FALSE(HasFatalFailure());
        const UIQuery::Lookup found = UIQuery::Find(path);
        ASSERT_TRUE(found) << found.error;
        Text* label = found->object->GetComponent<Text>();
        ASSERT_NE(label, nullptr) << path;
        OffscreenRenderer renderer({shape.width, shape.height, {}, {}});
        for (const LocalText& text : texts()) {
            AutoLocalization::Show(*label, text);
            renderer.DrawScene();
            const std::vector<OffscreenRenderer::DrawnText> drawn = renderer.DrawnTexts();
            const auto it = std::find_if(drawn.begin(), drawn.end(),
                                         [&](const auto& t) { return t.source == label; });
            ASSERT_NE(it, drawn.end()) << path << " is not drawn";
            SCOPED_TRACE("'" + label->text() + "'");
            EXPECT_FALSE(it->truncated) << "cut short";
            EXPECT_LE(it->width, it->boxWidth + 1.0f) << "wider than its box";
            if (it->height >= 1.7f * static_cast<float>(it->pixelSize)) {
                EXPECT_LE(it->height, it->boxHeight + 1.0f) << "taller than its box";
            }
        }
    }
};

TEST_P(ContentTextFit, EveryLineOfTheContentFitsWhereItIsShown) {
    // The visitors' lines with the longest names either language gives them.
    std::string longest = "乐乐";
    {
        const std::vector<std::string> names =
            NPCTalkDataManager::EnglishNames(ReadFile(kText / "npc_names_english.txt"));
        ASSERT_FALSE(names.empty());
        longest = *std::max_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        });
    }
    const FarmConfig config = LoadFarmWithBuiltArt();
    ExpectEachFits("visitor-talk", "npcTalkText", [&] {
        std::vector<LocalText> talk;
        for (const NPCTalkDataManager::TalkGroup& group :
             NPCTalkDataManager::ParseTalkTable(config.npcTalkText)) {
            for (const std::string* line : {&group.walkTalk, &group.buffTalk}) {
                talk.push_back(LocalText(NPCExteriorController::kTalkFormat)
                                   .With(LocalText::Each("乐乐", longest))
                                   .With(LocalText(*line)));
            }
        }
        return talk;
    });
    ExpectEachFits("helper-talking", "guideTalkText", [&] {
        std::vector<LocalText> helper;
        for (const FarmConfig::GuideLines& lines : config.guide) {
            helper.insert(helper.end(), lines.talk.begin(), lines.talk.end());
        }
        return helper;
    });
    ExpectEachFits("goal-UnlockFirstField", "goalText", [] {
        std::vector<LocalText> goals;
        for (int step = 0; step < GuideManager::kStepCount; ++step) {
            goals.push_back(LocalText(GoalPane::kGoalFormat)
                                .With(GoalPane::GoalOf(static_cast<GuideManager::Step>(step))));
        }
        return goals;
    });
    // Every kind of offer for every field (its animal's name), with a value of three digits.
    ExpectEachFits("shop", "coinPane/offer0/describeText", [] {
        std::vector<LocalText> offers;
        for (int type = 0; type <= static_cast<int>(BuffType::GetSeed); ++type) {
            for (int target = 0; target <= static_cast<int>(BuffObject::FieldAll); ++target) {
                offers.push_back(BuffUnit(static_cast<BuffObject>(target),
                                          static_cast<BuffType>(type), "100", MoneyType::Coin, "1K")
                                     .describeText());
            }
        }
        return offers;
    });
}

std::vector<FitCase> FitCases() {
    std::vector<FitCase> cases;
    for (bool english : {false, true}) {
        for (std::size_t s = 0; s < std::size(kScreenShapes); ++s) {
            cases.push_back({english, s});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ContentTextFit, ::testing::ValuesIn(FitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& p) {
                             return std::string(p.param.english ? "English" : "Chinese") + "_" +
                                    kScreenShapes[p.param.shape].name;
                         });

}  // namespace
