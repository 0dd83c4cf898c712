// How long the player was away, as the welcome-back summary words it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/engine/l10n/Localization.h"
#include "ui/WelcomeBackPanel.h"

TEST(WelcomeBackPanelTest, TheTimeAwayIsToldInItsTwoLargestUnits) {
    // The game's own tables: the words are theirs.
    Resources::Clear();
    Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets");
    struct Case {
        int seconds;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {0, "1分钟", "1 min"},  // never less than a minute (the summary needs one away)
        {60, "1分钟", "1 min"},
        {119, "1分钟", "1 min"},
        {3599, "59分钟", "59 min"},
        {3600, "1小时", "1 h"},
        {3660 + 59, "1小时1分钟", "1 h 1 min"},
        {86399, "23小时59分钟", "23 h 59 min"},
        {86400, "1天", "1 d"},
        {86400 + 3600 + 60, "1天1小时", "1 d 1 h"},  // the minutes no longer matter
        {2147483647, "24855天3小时", "24855 d 3 h"},
        {-5, "1分钟", "1 min"},
    };
    for (const Case& c : cases) {
        Localization::SetLanguage(Localization::kChinese);
        EXPECT_EQ(WelcomeBackPanel::AwayText(c.seconds), c.chinese) << c.seconds;
        Localization::SetLanguage(Localization::kEnglish);
        EXPECT_EQ(WelcomeBackPanel::AwayText(c.seconds), c.english) << c.seconds;
    }
    Localization::Reset();
    Resources::Clear();
}
