/*
 * Checks how visitors get their names and what they say, from raw text to finished line. The
 * parsers are static functions called directly on strings, while naming, index keeping and the
 * joined line need a manager and a visitor, which the fixture builds in a headless scene. There
 * the texts go from the manager's assets through its tables to the visitor's info, and reading a
 * line can write a corrected index back. Tests of random draws repeat the draw and compare the set
 * of results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCTalkDataManager.h"

namespace {

using Group = NPCTalkDataManager::TalkGroup;
using ::testing::ElementsAre;

// Binary mode keeps the line breaks as they are stored. A file that cannot be opened reads as an
// empty string, which then fails the minimum counts in the shipped text test.
std::string ReadShipped(const char* name) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "text" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scene holding only the talk table manager (and, when asked, one visitor's looks).
class TalkScene : public ::testing::Test {
protected:
    // Builds a new scene and returns its manager. A test that loads again must use the new
    // reference and fetch the visitor again through Looks().
    NPCTalkDataManager& Load(const std::string& names, const std::string& talk,
                             const std::string& englishNames = "Buttercup\nClover\n") {
        run.LoadScene("Talk", [names, talk, englishNames](Scene& scene) {
            Scene::BuildScope build(scene);
            NPCTalkDataManager& manager =
                scene.CreateGameObject("NPCTalkData").AddComponent<NPCTalkDataManager>();
            manager.nameTextAsset = names;
            manager.talkTextAsset = talk;
            manager.englishNameAsset = englishNames;
            scene.CreateGameObject("Visitor").AddComponent<NPCExteriorController>();
        });
        return *NPCTalkDataManager::Instance();
    }
    NPCExteriorController& Looks() {
        return *run.scene().FindObjectOfType<NPCExteriorController>();
    }

    HeadlessRunner run;
};

}  // namespace

TEST(NPCTalkTableTest, LinesWithTwoFieldsOrMoreAreGroupsOthersAreSkipped) {
    // Six lines give four groups: the single field and the blank line drop out, while ";" counts
    // because it has two fields, both empty. A third field is dropped, and blanks around a field
    // are kept.
    const std::string table =
        "你好呀！;谢谢招待。\n"
        "just one field\n"
        "\n"
        "第一句;第二句;第三句不用\n"
        ";\n"
        "  带空格 ; 也照原样 \n";
    EXPECT_THAT(NPCTalkDataManager::ParseTalkTable(table),
                ElementsAre(Group{"你好呀！", "谢谢招待。"}, Group{"第一句", "第二句"},
                            Group{"", ""}, Group{"  带空格 ", " 也照原样 "}));
}

TEST(NPCTalkTableTest, EveryKindOfLineEndReadsTheSame) {
    const std::vector<Group> expected{{"走路说", "坐着说"}, {"短", "长"}};
    // Blank lines are skipped, so "\r\n" gives the same groups whether it is taken as one break or
    // as two. The last two tables also end without a break, so the final line must still be read.
    for (const char* table : {"走路说;坐着说\n短;长\n", "走路说;坐着说\r\n短;长\r\n",
                              "走路说;坐着说\r短;长", "\r\n\r\n走路说;坐着说\n\n\r短;长"}) {
        EXPECT_EQ(NPCTalkDataManager::ParseTalkTable(table), expected) << table;
    }
}

TEST(NPCTalkTableTest, ShortAndLongLinesAreKeptWhole) {
    const std::string longLine(3000, 'a');
    const std::vector<Group> groups =
        NPCTalkDataManager::ParseTalkTable("嗯;哦\n" + longLine + ";" + longLine + "b\n");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (Group{"嗯", "哦"}));
    EXPECT_EQ(groups[1].walkTalk, longLine);
    EXPECT_EQ(groups[1].buffTalk, longLine + "b");
}

TEST(NPCTalkTableTest, NameCharactersAreWholeCharactersWithoutBlanksBreaksOrSemicolons) {
    EXPECT_THAT(NPCTalkDataManager::NameCharacters("乐欢\n喜 笑;\r\n明\t亮　A"),
                ElementsAre("乐", "欢", "喜", "笑", "明", "亮", "A"));
    // Bytes that are not UTF-8 (a cut character, a stray continuation byte) are no syllable.
    EXPECT_THAT(NPCTalkDataManager::NameCharacters("乐\xE4\xB9\x80\xFF星\xE4\xB9"),
                ElementsAre("乐", "乀", "星"));
    EXPECT_TRUE(NPCTalkDataManager::NameCharacters("\n \r\n;").empty());
}

// The shipped texts: plenty of warm lines, a few hundred name characters, nothing that would
// cut an identity line.
TEST(NPCTalkTableTest, TheShippedTextsHoldEnoughGroupsAndNameCharacters) {
    const std::string talk = ReadShipped("npc_talk.txt");
    const std::vector<Group> groups = NPCTalkDataManager::ParseTalkTable(talk);
    EXPECT_GE(groups.size(), 30u);
    for (const Group& group : groups) {
        // The parser accepts ";" as a group of two empty fields, so the group count alone would
        // not show that both lines hold words.
        EXPECT_FALSE(group.walkTalk.empty());
        EXPECT_FALSE(group.buffTalk.empty());
    }
    const std::vector<std::string> names =
        NPCTalkDataManager::NameCharacters(ReadShipped("npc_names.txt"));
    EXPECT_GE(names.size(), 200u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "each character once";
    for (const std::string& c : names) {
        // Common Chinese characters take three bytes in UTF-8 and ASCII letters take one, so the
        // byte length exposes a stray Latin letter or digit.
        EXPECT_GE(c.size(), 3u) << "Chinese characters only: '" << c << "'";
    }
}

TEST_F(TalkScene, ANameIsACharacterOfTheTextSaidTwiceNeverTheLastOne) {
    // Three characters leave two possible names, as the last one is not drawn. If both are equally
    // likely, 300 draws miss one of them with a chance of about 2 in 2^300.
    NPCTalkDataManager& talk = Load("乐欢喜\n", "a;b\n");
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        seen.insert(talk.GetRandomName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"乐乐", "欢欢"}));
}

TEST_F(TalkScene, NameTextsOfOneOrTwoCharactersAlwaysGiveTheFirstDoubled) {
    // With two characters, leaving out the last leaves just the first. With one, the same rule
    // would leave nothing, so the first is used anyway.
    for (const char* names : {"星", "星月", "星\n月\n"}) {
        NPCTalkDataManager& talk = Load(names, "a;b\n");
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(talk.GetRandomName(), "星星") << names;
        }
    }
}

TEST_F(TalkScene, AnEmptyNameTextGivesEmptyNamesAndSaysSo) {
    NPCTalkDataManager& talk = Load(" \n", "");
    EXPECT_EQ(talk.GetRandomName(), "");
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "name text holds no character"));
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "talk table holds no group"));
    // With no name and no line, what remains is the full-width colon that joins them.
    EXPECT_EQ(Looks().walkTalk(), "：");
}

TEST_F(TalkScene, WhatAVisitorSaysIsItsNameAndItsGroupsLineWithTheIndexKeptInTheTable) {
    Load("乐", "早上好！;我来帮你啦。\n天气真好;坐着真舒服\n");
    NPCExteriorController& looks = Looks();
    // A name text of one character makes the drawn name predictable. The drawn talk index is not,
    // so the test sets it by hand before each check of a line.
    looks.GetRandomNameAndTalk();
    EXPECT_EQ(looks.info.showName, "乐乐");
    looks.info.talkID = 1;
    EXPECT_EQ(looks.walkTalk(), "乐乐：天气真好");
    EXPECT_EQ(looks.buffTalk(), "乐乐：坐着真舒服");
    // A saved index beyond a table that shrank is brought to its last group, and kept there.
    looks.info.talkID = 57;
    EXPECT_EQ(looks.buffTalk(), "乐乐：坐着真舒服");
    EXPECT_EQ(looks.info.talkID, 1);
    looks.info.talkID = -3;
    EXPECT_EQ(looks.walkTalk(), "乐乐：早上好！");
    EXPECT_EQ(looks.info.talkID, 0);
}

TEST_F(TalkScene, RandomTalkGroupsCoverTheWholeTable) {
    Load("乐乐", "a;b\nc;d\ne;f\n");
    NPCExteriorController& looks = Looks();
    // Unlike the names, the draw of groups includes the last entry, index 2 here.
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        looks.GetRandomNameAndTalk();
        drawn.insert(looks.info.talkID);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST(NPCEnglishNamesTest, EveryLineIsANameBlanksAroundItCut) {
    EXPECT_THAT(NPCTalkDataManager::EnglishNames("Buttercup\r\n  Clover  \n\n\t\nMr Pip\rDot"),
                ElementsAre("Buttercup", "Clover", "Mr Pip", "Dot"));
    EXPECT_TRUE(NPCTalkDataManager::EnglishNames("").empty());
    EXPECT_TRUE(NPCTalkDataManager::EnglishNames(" \n\r\n").empty());
}

TEST_F(TalkScene, AVisitorGoesByTheEnglishNameAtThePlaceOfItsCharacterAndTalksInEnglish) {
    NPCTalkDataManager& manager = Load("乐欢喜", "你好呀！;谢谢招待。", "Buttercup\nClover\n");
    // One name a character, in the order of the name text; past the list's end it starts over.
    EXPECT_EQ(manager.EnglishName("乐乐"), "Buttercup");
    EXPECT_EQ(manager.EnglishName("欢欢"), "Clover");
    // The third character has index 2, and with two English names 2 % 2 = 0 leads back to the
    // first.
    EXPECT_EQ(manager.EnglishName("喜喜"), "Buttercup");
    // A saved name from an older name text gets a name of the list too, always the same.
    const std::string stranger = manager.EnglishName("鑫鑫");
    EXPECT_THAT(stranger, ::testing::AnyOf("Buttercup", "Clover"));
    EXPECT_EQ(manager.EnglishName("鑫鑫"), stranger);
    EXPECT_EQ(manager.EnglishName(""), "");

    Looks().info.showName = "欢欢";
    Looks().info.talkID = 0;
    // The line comes back unresolved, as a pattern with the name and the talk line as arguments,
    // so one value can be read in either language.
    const LocalText line = Looks().walkTalkText();
    EXPECT_EQ(line.ResolveIn("Chinese"), "欢欢：你好呀！");
    std::vector<std::string> keys;
    line.Keys(keys);
    EXPECT_THAT(keys, ElementsAre("{0}：{1}", "你好呀！")) << "the name is no key of the tables";
    EXPECT_EQ(line.arguments().front().ResolveIn("English"), "Clover");
}

TEST_F(TalkScene, WithoutEnglishNamesAVisitorKeepsItsOwnAndTheGameSaysSo) {
    NPCTalkDataManager& manager = Load("乐欢", "你好呀！;谢谢招待。", "\n \n");
    EXPECT_EQ(manager.EnglishName("乐乐"), "乐乐");
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "English name list holds no name"));
}
