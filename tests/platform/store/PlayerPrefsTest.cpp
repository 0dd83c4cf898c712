// The checked reads game code uses for saved values: what a damaged or hand-edited value reads
// as, and the one log line that says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// PlayerPrefs reads from whatever store Use was given last, so the fixture lends it a store of its
// own that records log lines for the tests to inspect.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fresh();
        // Fresh assigns into the same member, so this pointer stays valid when a test calls Fresh
        // between its cases.
        PlayerPrefs::Use(&store);
    }
    // An empty store that has logged nothing yet.
    void Fresh() {
        store = MemoryStore();
        // The assignment above replaced the whole store, so the sink has to be set again.
        store.SetLogSink(
            [this](StoreLog::Level, std::string_view text) { lines.emplace_back(text); });
        lines.clear();
    }
    // The store dies with the fixture, so PlayerPrefs must let go of it first.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    MemoryStore store;
    std::vector<std::string> lines;
};

TEST_F(PlayerPrefsTest, ADecimalAmountThatIsNotOneReadsAsTheDefaultOrNormalisedAndIsLogged) {
    struct Case {
        const char* stored;  // nullptr: no value
        const char* reads;
        const char* logged;  // part of the line; nullptr: no line
    };
    // Amounts are text: the 30-digit one is too long for a 64-bit integer and must come back
    // unchanged. Signs, spaces, exponents and the empty string give the default, while leading
    // zeros are merely stripped.
    const Case cases[] = {
        {nullptr, "0", nullptr},
        {"123456789012345678901234567890", "123456789012345678901234567890", nullptr},
        {"0", "0", nullptr},
        {"abc", "0", "holds \"abc\", not a decimal amount; it reads as \"0\""},
        {"12ab", "0", "\"12ab\", not a decimal amount"},
        {"-5", "0", "\"-5\", not a decimal amount"},
        {"", "0", "\"\", not a decimal amount"},
        {" 12", "0", "\" 12\", not a decimal amount"},
        {"1e5", "0", "\"1e5\", not a decimal amount"},
        {"'; DROP TABLE prefs; --", "0", "\"'; DROP TABLE prefs; --\", not a decimal"},
        {"0012", "12", "\"0012\", with leading zeros; it reads as \"12\""},
        {"000", "0", "reads as \"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
        // The cases share one key and a line is logged once per key, so each case needs a new
        // store.
        Fresh();
        if (c.stored != nullptr) {
            store.SetString("PlayerCoints", c.stored);
        }
        EXPECT_EQ(PlayerPrefs::GetDecimal("PlayerCoints", "0"), c.reads);
        // The second read must give the same value and add no second line.
        EXPECT_EQ(PlayerPrefs::GetDecimal("PlayerCoints", "0"), c.reads);
        if (c.logged == nullptr) {
            // The message is evaluated on failure alone, when there is a line to show, so front()
            // is not called on an empty vector.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            // ASSERT ends the test here if there is no line, before lines[0] is read.
            ASSERT_EQ(lines.size(), 1u) << "once per key";
            EXPECT_THAT(lines[0], ::testing::HasSubstr("\"PlayerCoints\" holds "));
            EXPECT_THAT(lines[0], ::testing::HasSubstr(c.logged));
        }
    }
}

TEST_F(PlayerPrefsTest, ALongValueIsCutInTheLogLine) {
    // Ten million bytes that are no decimal amount: the line must give the length instead of the
    // whole value.
    store.SetString("FieldData0currentCoin", std::string(10'000'000, 'x'));
    EXPECT_EQ(PlayerPrefs::GetDecimal("FieldData0currentCoin", "0"), "0");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 200u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("(10000000 bytes)"));
}

TEST_F(PlayerPrefsTest, AnIntegerOutsideItsRangeReadsAsTheNearestBoundAndIsLogged) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int reads;
        const char* logged;
    };
    // Both bounds belong to the range, so 1 and 10 pass silently and their neighbours 0 and 11 are
    // clamped. The extreme int values show that the clamping holds at the ends of the type.
    const Case cases[] = {
        {5, 5, nullptr},
        {1, 1, nullptr},
        {10, 10, nullptr},
        {0, 1, "holds 0, outside 1 to 10; it reads as 1"},
        {-7, 1, "holds -7, outside 1 to 10"},
        {kMin, 1, "holds -2147483648, outside 1 to 10; it reads as 1"},
        {11, 10, "holds 11, outside 1 to 10; it reads as 10"},
        {kMax, 10, "holds 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Fresh();
        store.SetInt("FieldData0SeedCount", c.stored);
        EXPECT_EQ(PlayerPrefs::GetIntInRange("FieldData0SeedCount", 1, 1, 10), c.reads);
        EXPECT_EQ(PlayerPrefs::GetIntInRange("FieldData0SeedCount", 1, 1, 10), c.reads);
        if (c.logged == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_THAT(lines[0],
                        ::testing::HasSubstr("\"FieldData0SeedCount\" " + std::string(c.logged)));
        }
    }
    // No value at all is the default, without a word.
    Fresh();
    EXPECT_EQ(PlayerPrefs::GetIntInRange("FieldData0SeedCount", 1, 1, 10), 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PlayerPrefsTest, AFlagOtherThanZeroOrOneReadsAsSetAndIsLogged) {
    store.SetInt("FieldData0IsOpen", 0);
    store.SetInt("FieldData1IsOpen", 1);
    store.SetInt("FieldData2IsOpen", -3);
    store.SetInt("FieldData3IsOpen", 7);
    // The default passed for each stored flag is the opposite of the expected answer, so a pass
    // shows that the stored value was used.
    EXPECT_FALSE(PlayerPrefs::GetFlag("FieldData0IsOpen", true));
    EXPECT_TRUE(PlayerPrefs::GetFlag("FieldData1IsOpen", false));
    EXPECT_TRUE(PlayerPrefs::GetFlag("FieldData2IsOpen", false));
    EXPECT_TRUE(PlayerPrefs::GetFlag("FieldData3IsOpen", false));
    // This key was never stored: it reads as the default and adds nothing to the two lines counted
    // below.
    EXPECT_TRUE(PlayerPrefs::GetFlag("PrivacyFirstNeedShow", true));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"FieldData2IsOpen\" holds -3, not 0 or 1"));
    EXPECT_THAT(lines[1], ::testing::HasSubstr("\"FieldData3IsOpen\" holds 7"));
}

}  // namespace
