// The command line's online options: another address for the online settings (https only)
// and a certificates file to trust.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using ::testing::HasSubstr;

TEST(OnlineOptions, AnHttpsAddressAndACertificatesFileAreTaken) {
    auto r = CommandLine::Parse({"--online-config-url",
                                 "https://127.0.0.1:8443/brindlecove/onlineConfig", "--ca-file",
                                 "certs/test-ca.pem"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    // The port and the path have to come through unchanged, not just the host.
    EXPECT_EQ(r.options.onlineConfigUrl, "https://127.0.0.1:8443/brindlecove/onlineConfig");
    EXPECT_EQ(r.options.caFile, "certs/test-ca.pem");
    // A parse of no arguments leaves both fields empty, so the values above came from the command
    // line. An empty field is how the caller learns that nothing was asked for.
    auto none = CommandLine::Parse({});
    EXPECT_TRUE(none.options.onlineConfigUrl.empty()) << "the build's address unless asked";
    EXPECT_TRUE(none.options.caFile.empty()) << "the system's certificates unless asked";
    EXPECT_THAT(CommandLine::HelpText(), HasSubstr("--online-config-url URL"));
    EXPECT_THAT(CommandLine::HelpText(), HasSubstr("--ca-file PATH"));
}

TEST(OnlineOptions, AnAddressThatIsNotHttpsIsRefused) {
    // One address for each way to miss: plain http, another scheme, no scheme, and https with no
    // host after it.
    for (const char* url : {"http://farm.velmora.example/brindlecove/onlineConfig",
                            "ftp://farm.velmora.example/x", "farm.velmora.example", "https://"}) {
        SCOPED_TRACE(url);
        auto r = CommandLine::Parse({"--online-config-url", url});
        EXPECT_THAT(r.error, HasSubstr("--online-config-url wants an https address"));
    }
    // With nothing after the option the complaint is about the missing value, not about https.
    EXPECT_THAT(CommandLine::Parse({"--online-config-url"}).error, HasSubstr("needs a value"));
    EXPECT_THAT(CommandLine::Parse({"--ca-file"}).error, HasSubstr("needs a value"));
}
