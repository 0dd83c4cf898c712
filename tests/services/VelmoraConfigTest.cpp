// The build settings: the shipped file and the checks that stop a bad build at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "economy/ContentError.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/UnBusinessHide.h"
#include "services/VelmoraConfig.h"

using ::testing::HasSubstr;

namespace {

// The empty check is needed because find_first_not_of also gives npos on an empty string, so ""
// would otherwise count as all digits.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

class VelmoraConfigTest : public ::testing::Test {
protected:
    // The settings are reached through static calls and so outlive the fixture. Two tests change
    // them, one by UseOnlineConfigURL and one by Override, and the reset after each test keeps
    // that from the next one.
    void TearDown() override { VelmoraConfig::Reset(); }
};

}  // namespace

TEST_F(VelmoraConfigTest, TheShippedSettingsHaveTheirForms) {
    const VelmoraConfig::Values& v = VelmoraConfig::Current();
    EXPECT_EQ(v.onlineConfigURL, VelmoraConfig::onlineConfigURL());
    // Searching backwards from position 0 can match only at the very start, so 0 means the URL
    // begins with the scheme and npos means it does not.
    EXPECT_EQ(v.onlineConfigURL.rfind("https://", 0), 0u);
    EXPECT_THAT(v.onlineConfigURL, ::testing::EndsWith("/brindlecove/onlineConfig"));
    EXPECT_THAT(v.onlineConfigURL, HasSubstr(".example/")) << "a host that is reserved";
    EXPECT_EQ(v.analyticsAppKey.size(), 24u);
    EXPECT_EQ(v.analyticsAppKey.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(VelmoraConfig::analyticsChannel(), "AppStore");  // not an Android build
    EXPECT_EQ(VelmoraConfig::analyticsUploadURL().rfind("https://", 0), 0u);
    EXPECT_EQ(VelmoraConfig::MSDKAppID().size(), 7u);
    EXPECT_TRUE(AllDigits(VelmoraConfig::MSDKAppID()));
    EXPECT_EQ(VelmoraConfig::MSDKRewardVideoID().size(), 9u);
    EXPECT_TRUE(AllDigits(VelmoraConfig::MSDKRewardVideoID()));
    EXPECT_EQ(VelmoraConfig::MSDKInterstitialFullID().size(), 9u);
    EXPECT_TRUE(AllDigits(VelmoraConfig::MSDKInterstitialFullID()));
    EXPECT_TRUE(VelmoraConfig::isBusiness());

    // The last argument asks for the Android values, which lets a build for another platform check
    // the Android channel from the same shipped text.
    const VelmoraConfig::Values android =
        VelmoraConfig::Parse(VelmoraConfig::ShippedText(), "shipped", true);
    EXPECT_EQ(android.analyticsChannel, "Quillet");
    EXPECT_EQ(android.analyticsAppKey, v.analyticsAppKey) << "the same on every platform";
    EXPECT_EQ(android.MSDKAppID, v.MSDKAppID);
}

TEST_F(VelmoraConfigTest, TheLauncherMayPointTheOnlineSettingsElsewhere) {
    const std::string shipped = VelmoraConfig::onlineConfigURL();
    VelmoraConfig::UseOnlineConfigURL("https://127.0.0.1:8443/brindlecove/onlineConfig");
    EXPECT_EQ(VelmoraConfig::onlineConfigURL(), "https://127.0.0.1:8443/brindlecove/onlineConfig");
    // An empty URL is not taken as an address: it drops the launcher's choice and brings the
    // shipped one back.
    VelmoraConfig::UseOnlineConfigURL("");
    EXPECT_EQ(VelmoraConfig::onlineConfigURL(), shipped);
}

TEST_F(VelmoraConfigTest, ABadSettingNamesTheFileAndItsLine) {
    const std::string good(VelmoraConfig::ShippedText());
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        int line;
        std::string what;
    };
    const Case cases[] = {
        {with("https://farm", "http://farm"), 2, "onlineConfigURL"},
        {with("/brindlecove/onlineConfig", "/onlineConfig"), 2, "onlineConfigURL"},
        {with("5f21756be169838b016ef5ef", "5FD6181A9702B6905736C096"), 3, "analyticsAppKey"},
        {with("5f21756be169838b016ef5ef", "5f3c"), 3, "analyticsAppKey"},
        {with("\"android\": \"Quillet\", ", ""), 4, "analyticsChannel"},
        {with("https://farm.velmora.example/brindlecove/analytics", "ftp://x"), 5,
         "analyticsUploadURL"},
        {with("4817293", "481729"), 6, "MSDKAppID"},
        {with("508214637", "50821463x"), 7, "MSDKRewardVideoID"},
        {with("508214651", "5082146510"), 8, "MSDKInterstitialFullID"},
        {with("true", "\"yes\""), 9, "isBusiness"},
        {with("\"isBusiness\"", "\"isBusines\""), 9, "isBusines is not a build setting"},
        {with("\"MSDKAppID\": \"4817293\",", ""), 1, "missing MSDKAppID"},
        {with("}\n", ""), 10, "not JSON"},
        {"[1, 2]", 1, "one JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            VelmoraConfig::Parse(c.text, "VelmoraConfig.json", false);
            // Reached only when Parse returns. Without it an accepted bad setting would pass
            // unnoticed, as the other expectations run only in the catch block.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "VelmoraConfig.json");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(c.what));
        }
    }
}

TEST_F(VelmoraConfigTest, OnlyABuildThatIsNotForBusinessHidesMarkedObjects) {
    HeadlessRunner run;
    GameObject* shown = nullptr;
    run.LoadScene("Shop", [&](Scene& scene) {
        shown = &scene.CreateGameObject("BusinessOnly");
        shown->AddComponent<UnBusinessHide>();
    });
    run.RunFrames(2);
    EXPECT_TRUE(shown->activeSelf()) << "this build is a business build";

    // A copy of the current values, so isBusiness is the only difference. It is put in force
    // before the second scene loads, so that scene's components meet it from their first frame.
    VelmoraConfig::Values plain = VelmoraConfig::Current();
    plain.isBusiness = false;
    VelmoraConfig::Override(plain);
    GameObject* hidden = nullptr;
    GameObject* later = nullptr;
    run.LoadScene("Shop", [&](Scene& scene) {
        hidden = &scene.CreateGameObject("BusinessOnly");
        hidden->AddComponent<UnBusinessHide>();
        later = &scene.CreateGameObject("LaterBusinessOnly");
        later->AddComponent<UnBusinessHide>();
        // Switched off while the scene is still being built, so that no frame sees it active
        // before the test turns it on.
        later->SetActive(false);
    });
    run.RunFrames(2);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(later->activeSelf());
    later->SetActive(true);  // first active now: hidden at once
    // No frame runs after SetActive(true), so the component has to hide the object within that
    // call.
    EXPECT_FALSE(later->activeSelf());
}
