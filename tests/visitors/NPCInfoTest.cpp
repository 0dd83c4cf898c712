#include <gtest/gtest.h>

#include <string>

#include "visitors/NPCInfo.h"

namespace {

// Takes the values in the order of the line's fields, so a call can be compared with its text from
// left to right.
NPCInfo Info(int skin, int hat, int weapon, int accessory, std::string name, int talk,
             NPCAnimalType type) {
    NPCInfo info;
    info.skinID = skin;
    info.hatID = hat;
    info.weaponID = weapon;
    info.accessoryID = accessory;
    info.showName = std::move(name);
    info.talkID = talk;
    info.animalType = type;
    return info;
}

}  // namespace

TEST(NPCInfoTest, AFreshIdentityIsADogInItsFirstSkinWithoutParts) {
    const NPCInfo info;
    EXPECT_EQ(info.InfoString(), "0;-1;-1;-1;;0;0");
}

TEST(NPCInfoTest, IdentityLinesRoundTripWithNoneOrAllParts) {
    struct Case {
        NPCInfo info;
        const char* line;
    };
    const Case cases[] = {
        {Info(2, -1, 0, 3, "乐乐", 5, NPCAnimalType::Frog), "2;-1;0;3;乐乐;5;1"},
        {Info(0, -1, -1, -1, "豆豆", 0, NPCAnimalType::Dog), "0;-1;-1;-1;豆豆;0;0"},
        {Info(2, 2, 2, 2, "星星", 41, NPCAnimalType::Monkey), "2;2;2;2;星星;41;2"},
        {Info(1, 0, -1, 1, "", 7, NPCAnimalType::Dog), "1;0;-1;1;;7;0"},
        {Info(2147483647, -1, -1, -1, "A", -2147483647 - 1, NPCAnimalType::Frog),
         "2147483647;-1;-1;-1;A;-2147483648;1"},
        // Every 32-bit value that InfoString writes reads back (a part below "none", a skin or
        // figure that a later version may have), however the looks then show it.
        {Info(-1, -2, -2147483647 - 1, 99, "乐乐", 5, NPCAnimalType::Dog),
         "-1;-2;-2147483648;99;乐乐;5;0"},
        {Info(0, -1, -1, -1, "乐乐", 0, static_cast<NPCAnimalType>(3)), "0;-1;-1;-1;乐乐;0;3"},
        {Info(0, -1, -1, -1, "乐乐", 0, static_cast<NPCAnimalType>(-1)), "0;-1;-1;-1;乐乐;0;-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.info.InfoString(), c.line);
        NPCInfo read;
        ASSERT_TRUE(read.StringToInfo(c.line));
        EXPECT_EQ(read, c.info);
        NPCInfo again;
        ASSERT_TRUE(again.StringToInfo(read.InfoString()));
        EXPECT_EQ(again, c.info);
    }
}

TEST(NPCInfoTest, FieldsAfterTheSeventhAreIgnoredAndBlanksAroundNumbersAllowed) {
    NPCInfo info;
    ASSERT_TRUE(info.StringToInfo("1;2;-1;0;乐乐;3;2;extra;more"));
    EXPECT_EQ(info, Info(1, 2, -1, 0, "乐乐", 3, NPCAnimalType::Monkey));
    // Read into the record filled just before, so the old values must all be replaced. Blanks are
    // dropped around numbers but kept in the name.
    ASSERT_TRUE(info.StringToInfo(" 1 ;\t0;-1 ;-1; 乐乐 ;3;1"));
    EXPECT_EQ(info, Info(1, 0, -1, -1, " 乐乐 ", 3, NPCAnimalType::Frog)) << "names as written";
}

// A damaged save: nothing an identity could have written is read, and the record keeps what
// it had.
TEST(NPCInfoTest, LinesNoIdentityCouldHaveWrittenAreRefusedAndChangeNothing) {
    const char* damaged[] = {
        "",
        "乐乐",
        "2;-1;0;3;乐乐;5",             // six fields
        "2;-1;0;3;乐乐;;1",            // no talk group
        "x;-1;0;3;乐乐;5;1",           // not a number
        "2;-1;0.5;3;乐乐;5;1",         // not a whole number
        "2;-1;0;3;乐乐;5;1x",          // trailing letters
        "2147483648;-1;0;3;乐乐;5;1",  // beyond 32 bits
        "2;-1;0;3;乐乐;5;-2147483649",
        "2;-1;0;+3;乐乐;5;1",
        "2;-1;0;3 4;乐乐;5;1",
    };
    const NPCInfo before = Info(1, 0, 1, 2, "星星", 4, NPCAnimalType::Monkey);
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        NPCInfo info = before;
        EXPECT_FALSE(info.StringToInfo(line));
        EXPECT_EQ(info, before);
    }
}
