// The online settings: the reading rules and typed look-ups on their own, then the whole
// component fetching from an HTTPS server on loopback, with the stored copy, reloads and the
// faults a real network brings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/net/CurlWebClient.h"
#include "platform/net/LoopbackHttps.h"
#include "platform/store/PlayerPrefs.h"
#include "services/OnlineConfigHelper.h"
#include "services/VelmoraConfig.h"

using nettest::LoopbackHttps;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

namespace {

using Dic = std::map<std::string, std::string>;
using Helper = OnlineConfigHelper;

// Most fetch tests read this key with 180 as the caller's default, so a result of 180 means no
// usable value was found and any other number means one was read.
constexpr const char* kIdle = "NoTouchFullScreenTime";
constexpr const char* kPath = "/brindlecove/onlineConfig";

// Starts from an empty map, so reading can stop early only at a key repeated inside the text
// itself. The Reading result is dropped; tests that need the count or the stop key call ReadText
// directly.
Dic Read(const std::string& text) {
    Dic dic;
    Helper::ReadText(text, dic);
    return dic;
}

}  // namespace

TEST(OnlineConfigReadingTest, LinesArePairsSplitAtOneColonAndNothingIsTrimmed) {
    const Dic dic = Read(
        "NoTouchFullScreenTime:300\r\n"
        " spaced key : spaced value \r\n"
        "Link:https://farm.velmora.example/x\r\n"  // three pieces: skipped
        "no colon at all\r\n"
        "Empty:\r\n"
        ":no key\r\n"
        "\r\n"
        "名字:值\r\n");
    // The pairs stand in the map's byte order: the empty key, the one starting with a space, the
    // Latin letters, then the Chinese key, whose UTF-8 bytes are the highest. The blank line adds
    // no entry. Had it counted as an empty key, it would have clashed with the one from ":no key"
    // and the last line would be missing.
    EXPECT_THAT(dic, ElementsAre(Pair("", "no key"), Pair(" spaced key ", " spaced value "),
                                 Pair("Empty", ""), Pair(kIdle, "300"), Pair("名字", "值")));
}

TEST(OnlineConfigReadingTest, LineFeedCarriageReturnAndBothGiveTheSameMap) {
    const Dic lf = Read("A:1\nB:2\n\nC:3\n");
    EXPECT_EQ(lf.size(), 3u);
    EXPECT_EQ(Read("A:1\rB:2\r\rC:3\r"), lf);
    EXPECT_EQ(Read("A:1\r\nB:2\r\n\r\nC:3\r\n"), lf);
    // Mixed and repeated line ends leave only blank lines between the pairs, which are skipped,
    // and the last pair counts although no line end follows it.
    EXPECT_EQ(Read("A:1\n\rB:2\r\r\rC:3"), lf);
}

TEST(OnlineConfigReadingTest, AKeyAlreadyInTheMapStopsTheReadingAndKeepsWhatWasThere) {
    Dic dic;
    // A:1 and B:2 go in, the second A stops the reading, and C:4 is not reached although its key
    // is new. A keeps 1, so the first value wins over a later one.
    const Helper::Reading first = Helper::ReadText("A:1\r\nB:2\r\nA:3\r\nC:4\r\n", dic);
    EXPECT_EQ(first.added, 2);
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(first.stopKey, "A");
    EXPECT_THAT(dic, ElementsAre(Pair("A", "1"), Pair("B", "2")));
    // A second reading (a reload) adds what stands before the first known key, then stops.
    const Helper::Reading second = Helper::ReadText("N:5\nB:9\nM:6\n", dic);
    // N is new and goes in; B is already known with the value 2, so 9 is ignored and M is not
    // reached.
    EXPECT_EQ(second.added, 1);
    EXPECT_THAT(dic, ElementsAre(Pair("A", "1"), Pair("B", "2"), Pair("N", "5")));
}

TEST(OnlineConfigReadingTest, TypedLookUpsFollowTheirParseRules) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // White space around the number and one leading sign are accepted. Fractions, thousands
    // separators, a gap after the sign and full-width digits are not. The limits are exact:
    // 2147483647 reads, while 2147483648 fails instead of wrapping round.
    const IntCase ints[] = {
        {"300", true, 300},
        {" 300", true, 300},
        {"300 ", true, 300},
        {"\t+300\r", true, 300},
        {"-15", true, -15},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"3.5", false, 0},
        {"abc", false, 0},
        {"30s", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"- 5", false, 0},
        {"+-5", false, 0},
        {"1 000", false, 0},
        {"1,000", false, 0},
        {"０", false, 0},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        // No row expects 12345, so a parse that reports success without writing its result fails
        // the check below. What a failed parse leaves in the variable is not tested.
        int out = 12345;
        EXPECT_EQ(Helper::ParseInt(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.value);
        }
    }

    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    // Commas are skipped once a digit has come, so "1,,2" reads as 12, but a leading comma fails.
    // A bare point or an exponent without digits fails too. 1e39 is refused because it lies above
    // the largest float, about 3.4e38, so overflow counts as a failure and does not give infinity.
    const FloatCase floats[] = {
        {"3.5", true, 3.5f},     {" -0.25 ", true, -0.25f},
        {"+2", true, 2.0f},      {"1,000.5", true, 1000.5f},
        {"1,,2", true, 12.0f},   {".5", true, 0.5f},
        {"5.", true, 5.0f},      {"1e3", true, 1000.0f},
        {"2.5E-1", true, 0.25f}, {"1e+2", true, 100.0f},
        {",5", false, 0},        {"1.2.3", false, 0},
        {"1e", false, 0},        {"e5", false, 0},
        {".", false, 0},         {"abc", false, 0},
        {"", false, 0},          {"1e39", false, 0},
        {"NaN", false, 0},       {"Infinity", false, 0},
        {"1.5f", false, 0},      {"1.0e1000", false, 0},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        float out = 0.0f;
        EXPECT_EQ(Helper::ParseFloat(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(out, c.value);
        }
    }

    struct BoolCase {
        const char* text;
        bool ok;
        bool value;
    };
    const BoolCase bools[] = {
        {"true", true, true}, {"False", true, false},  {" TRUE\t", true, true},
        {"tRuE", true, true}, {"1", false, false},     {"yes", false, false},
        {"", false, false},   {"truee", false, false}, {"t rue", false, false},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.text);
        // Starting from the opposite of the expected value shows up a parse that reports success
        // without writing.
        bool out = !c.value;
        EXPECT_EQ(Helper::ParseBool(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.value);
        }
    }

    // Through the map: absent, empty and unreadable values give the caller's default.
    Helper::configDic().clear();
    // The map is shared by the whole process. It is emptied first because a leftover key would
    // stop this reading, and again at the end so that later tests do not see these values.
    Helper::ReadText("I:42\nF:1.5\nB:true\nS:text\nE:\nX:3.5\n", Helper::configDic());
    EXPECT_EQ(Helper::GetIntValue("I", 7), 42);
    // "3.5" would read as a float but not as an int, so the caller's 7 comes back and not a
    // rounded 3.
    EXPECT_EQ(Helper::GetIntValue("X", 7), 7);
    EXPECT_EQ(Helper::GetIntValue("E", 7), 7);
    EXPECT_EQ(Helper::GetIntValue("missing", 7), 7);
    EXPECT_FLOAT_EQ(Helper::GetFloatValue("F", 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Helper::GetFloatValue("S", 2.0f), 2.0f);
    EXPECT_TRUE(Helper::GetBolValue("B", false));
    EXPECT_FALSE(Helper::GetBolValue("I", false));
    EXPECT_EQ(Helper::GetStringValue("S", "d"), "text");
    // A present but empty value gives the default here, just as a missing key does. GetConfigParam
    // takes no default and returns an empty string for both, so its result cannot tell the two
    // apart.
    EXPECT_EQ(Helper::GetStringValue("E", "d"), "d");
    EXPECT_EQ(Helper::GetStringValue("missing", "d"), "d");
    EXPECT_EQ(Helper::GetConfigParam("E"), "");
    EXPECT_EQ(Helper::GetConfigParam("missing"), "");
    Helper::configDic().clear();
}

TEST(OnlineConfigReadingTest, Utf8IsCheckedStrictly) {
    EXPECT_TRUE(Helper::IsUtf8(""));
    EXPECT_TRUE(Helper::IsUtf8("NoTouchFullScreenTime:300\r\n名字:值 🐔"));
    // In order: a byte that UTF-8 never uses, a continuation byte without a lead, a lead without
    // its continuation, overlong forms of two and three bytes, a surrogate, a code point above
    // U+10FFFF, a five-byte form, and good text that ends in the middle of a character.
    for (const char* bad : {"\xff", "A:\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "ok\xe4\xb8"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Helper::IsUtf8(bad));
    }
}

namespace {

// The component in a scene of its own, fetching from a loopback HTTPS server through the
// client the game ships.
class OnlineConfigFetch : public ::testing::Test {
protected:
    // The settings map, the web client and the URL are process-wide, so they are set afresh for
    // each test. They must be in place before Start, because the fetch begins while the scene is
    // being built.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        MainThread::Clear();
        Helper::configDic().clear();
        UseClient(server.ClientOptions());
        VelmoraConfig::UseOnlineConfigURL(server.Url(kPath));
    }
    // The engine shuts down while its client still exists. The client is then withdrawn, so that
    // the global pointer does not outlive the object owned by this fixture.
    void TearDown() override {
        run.engine().Shutdown();
        WebClient::Use(nullptr);
        VelmoraConfig::Reset();
        Helper::configDic().clear();
    }

    void UseClient(CurlWebClient::Options options) {
        // Assigning the new client destroys the old one, so the global pointer is cleared first
        // and never refers to a deleted client.
        WebClient::Use(nullptr);
        client = std::make_unique<CurlWebClient>(std::move(options));
        WebClient::Use(client.get());
    }

    // Builds the scene (the fetch starts) and runs frames until the fetch is over.
    void Start() {
        run.LoadScene("Config", [](Scene& scene) {
            scene.CreateGameObject("Services").AddComponent<OnlineConfigHelper>();
        });
        WaitForFetch();
    }
    // The settings map is not emptied here, so keys read before the reload are still known when
    // the new answer is read.
    void Reload() {
        run.ReloadScene();
        WaitForFetch();
    }
    // Runs frames until the live component reports its fetch over, sleeping a millisecond between
    // them because the network needs real time, not game time. The wait is bounded at 15 seconds
    // so a hung fetch fails the test. A failed assertion here leaves only this helper; the calling
    // test carries on.
    void WaitForFetch() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (Helper::Instance() != nullptr && Helper::Instance()->IsFetching() &&
               std::chrono::steady_clock::now() < until) {
            run.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(Helper::Instance(), nullptr);
        ASSERT_FALSE(Helper::Instance()->IsFetching()) << "the fetch never ended";
        run.RunFrames(3);  // the game goes on
    }
    // The served text from now on.
    void Serves(const std::string& text) { server.Serve(kPath, LoopbackHttps::Body(text)); }

    // Static because it is called in a member initialiser, before the fixture is fully built. The
    // runner's own web is switched off since these tests install a curl client through UseClient.
    static HeadlessOptions RunOptions() {
        HeadlessOptions o;
        o.ownWeb = false;
        return o;
    }

    LoopbackHttps server;
    std::unique_ptr<CurlWebClient> client;
    // Declared last so that it is destroyed first, while the client and the server it may still be
    // using exist.
    HeadlessRunner run{RunOptions()};
};

}  // namespace

TEST_F(OnlineConfigFetch, AFirstRunWithoutNetworkGivesTheDefaults) {
    // Replaces the URL from SetUp with a port on which nothing is expected to listen, so the
    // connection is refused.
    VelmoraConfig::UseOnlineConfigURL("https://127.0.0.1:" + std::to_string(nettest::FreePort()) +
                                      kPath);
    Start();
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 180);
    EXPECT_TRUE(Helper::configDic().empty());
    EXPECT_EQ(Helper::DefalutValue(), "");
    // A failed fetch must not create the stored key, not even with an empty text.
    EXPECT_FALSE(PlayerPrefs::HasKey(Helper::kStoredKey));
    EXPECT_EQ(run.log().Count(LogLevel::Error), 1);
}

TEST_F(OnlineConfigFetch, AGoodAnswerIsStoredLoggedAndRead) {
    const std::string text = "NoTouchFullScreenTime:300\r\nShopTip:欢迎\r\nLink:https://x\r\n";
    Serves(text);
    Start();
    EXPECT_EQ(server.HitCount(kPath), 1);
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 300);
    EXPECT_EQ(Helper::GetStringValue("ShopTip", ""), "欢迎");
    // The Link line has three pieces and gets no entry, yet the stored copy checked next still
    // holds it: what is stored is the raw answer, not the pairs read from it.
    EXPECT_EQ(Helper::configDic().count("Link"), 0u);
    EXPECT_EQ(Helper::DefalutValue(), text);
    // Saved at once: the store was asked to commit within the frame of the answer.
    EXPECT_EQ(run.store().GetString(Helper::kStoredKey, ""), text);
    // Line ends are logged as visible escapes, so the expected text contains backslashes, not real
    // line breaks.
    EXPECT_TRUE(run.log().Contains(LogLevel::Info, "NoTouchFullScreenTime:300\\r\\nShopTip"));
}

TEST_F(OnlineConfigFetch, TheServedTextsOfTheEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int idle;             // GetIntValue(kIdle, 180)
        std::string raw;      // GetConfigParam(kIdle)
        std::size_t entries;  // in the map
    };
    // A skipped line and an empty value both give 180 and an empty raw string; only the entry
    // count tells them apart. The three-piece line leaves just B, while the empty value is entered
    // beside B. With the key given twice, 240 stays and B is not reached, which leaves one entry.
    const Case cases[] = {
        {"a space after the colon", "NoTouchFullScreenTime: 300\r\n", 300, " 300", 1},
        {"a fraction", "NoTouchFullScreenTime:3.5\r\n", 180, "3.5", 1},
        {"letters", "NoTouchFullScreenTime:soon\r\n", 180, "soon", 1},
        {"a three-piece line", "NoTouchFullScreenTime:https://x\r\nB:1\r\n", 180, "", 1},
        {"an empty value", "NoTouchFullScreenTime:\r\nB:1\r\n", 180, "", 2},
        {"the same key twice", "NoTouchFullScreenTime:240\r\nNoTouchFullScreenTime:300\r\nB:1", 240,
         "240", 1},
        {"line feeds", "A:1\nNoTouchFullScreenTime:200\nB:2\n", 200, "200", 3},
        {"carriage returns", "A:1\rNoTouchFullScreenTime:200\rB:2\r", 200, "200", 3},
        {"both", "A:1\r\nNoTouchFullScreenTime:200\r\nB:2\r\n", 200, "200", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the key from the previous case would stop the reading and every later case
        // would see the first one's value.
        Helper::configDic().clear();
        Serves(c.text);
        Start();
        EXPECT_EQ(Helper::GetIntValue(kIdle, 180), c.idle);
        EXPECT_EQ(Helper::GetConfigParam(kIdle), c.raw);
        EXPECT_EQ(Helper::configDic().size(), c.entries);
        EXPECT_EQ(Helper::DefalutValue(), c.text);
    }
    // The log is not cleared between cases. Since the map is, only the case with the same key
    // twice can have produced this error.
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "'NoTouchFullScreenTime' is already set"));
}

TEST_F(OnlineConfigFetch, AReloadFetchesAgainButTheValuesReadFirstStay) {
    Serves("A:1\r\nNoTouchFullScreenTime:300\r\n");
    Start();
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 300);

    // C stands before the known key and is added; the key itself stops the reading, so 90 is
    // ignored and D is not reached. The stored copy and the map then disagree: 90 in one, 300 in
    // the other.
    const std::string changed = "C:3\r\nNoTouchFullScreenTime:90\r\nD:4\r\n";
    Serves(changed);
    Reload();
    EXPECT_EQ(server.HitCount(kPath), 2);
    EXPECT_EQ(Helper::DefalutValue(), changed) << "the new text replaces the stored copy";
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 300) << "but this run keeps what it read first";
    EXPECT_EQ(Helper::GetConfigParam("C"), "3");
    EXPECT_EQ(Helper::configDic().count("D"), 0u);
}

TEST_F(OnlineConfigFetch, AnEmptyAnswerAfterAGoodRunLeavesTheStoredCopyInForce) {
    const std::string earlier = "NoTouchFullScreenTime:240\r\n";
    // Plays the part of an earlier run, so it must be written before Start.
    PlayerPrefs::SetString(Helper::kStoredKey, earlier);
    Serves("");
    Start();
    EXPECT_EQ(Helper::DefalutValue(), earlier);
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 240);
    EXPECT_TRUE(run.log().Contains(LogLevel::Info, "answer: "));
    // An empty answer is a successful fetch: it is logged as information, and must not overwrite
    // the stored copy with nothing.
    EXPECT_EQ(run.log().Count(LogLevel::Error), 0);
}

TEST_F(OnlineConfigFetch, NetworkFaultsLeaveTheStoredCopyInForce) {
    LoopbackHttps elsewhere("DNS:elsewhere.example");
    ASSERT_TRUE(elsewhere.running());
    // The path serves a well-formed setting, so only the certificate can make this case fail.
    elsewhere.Serve(kPath, LoopbackHttps::Body("NoTouchFullScreenTime:1\r\n"));
    // The faulty answers that carry a body set the value to 1, while the stored copy says 240. A
    // fault wrongly taken for a good answer therefore shows up as 1.
    server.Serve("/500", LoopbackHttps::Body("NoTouchFullScreenTime:1", 500));
    server.Serve("/silent", LoopbackHttps::Silent());
    // A chunked answer does not announce its length, so the cap has to act on the bytes as they
    // arrive. The start of the text is a valid setting, which must not be used from a cut-off
    // answer.
    server.Serve("/big",
                 LoopbackHttps::Chunked("NoTouchFullScreenTime:1\r\n" + std::string(70'000, '#')));
    server.Serve("/to-http", LoopbackHttps::Redirect(
                                 "http://127.0.0.1:" + std::to_string(server.port()) + kPath));
    server.Serve("/bytes", LoopbackHttps::Body("NoTouchFullScreenTime:1\r\nName:\xff\xfe"));

    struct Case {
        const char* name;
        std::string url;
        CurlWebClient::Options client;
        std::string error;  // a part of the logged error
    };
    CurlWebClient::Options quick = server.ClientOptions();
    // Keeps the silent case short, and far below the 15 seconds after which WaitForFetch gives up.
    quick.totalTimeoutMs = 300;
    const Case cases[] = {
        {"404", server.Url("/missing"), server.ClientOptions(), "HTTP 404"},
        {"500", server.Url("/500"), server.ClientOptions(), "HTTP 500"},
        {"refused", "https://127.0.0.1:" + std::to_string(nettest::FreePort()) + kPath,
         server.ClientOptions(), "connect"},
        {"never answers", server.Url("/silent"), quick, "timed out"},
        {"over the cap", server.Url("/big"), server.ClientOptions(), "longer than"},
        {"redirect to http", server.Url("/to-http"), server.ClientOptions(), "http"},
        {"another host's certificate", elsewhere.Url(kPath), elsewhere.ClientOptions(),
         "certificate"},
        {"not UTF-8", server.Url("/bytes"), server.ClientOptions(), "not UTF-8"},
    };
    const std::string stored = "NoTouchFullScreenTime:240\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an error logged by the one before cannot satisfy the
        // check at the end.
        run.log().Clear();
        Helper::configDic().clear();
        PlayerPrefs::SetString(Helper::kStoredKey, stored);
        UseClient(c.client);
        VelmoraConfig::UseOnlineConfigURL(c.url);
        Start();
        EXPECT_EQ(Helper::DefalutValue(), stored);
        // The map was emptied before Start, so 240 can only have come from reading the stored copy
        // after the fault.
        EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 240);
        EXPECT_TRUE(run.log().Contains(LogLevel::Error, c.error));
    }
    server.Release();
}

namespace {

// The component with the scripted web: when fetches happen and what they ask for.
class OnlineConfigLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        Helper::configDic().clear();
        // Restores the built-in address, which the test below compares with the one requested.
        VelmoraConfig::Reset();
    }
    void TearDown() override { Helper::configDic().clear(); }
    HeadlessRunner run;
};

}  // namespace

TEST_F(OnlineConfigLifecycle, OneFetchPerLiveComponentAndTheNewestIsTheInstance) {
    Helper* first = nullptr;
    Helper* second = nullptr;
    // The reload below runs this builder again, so the captured locals must still be alive then.
    // It also replaces both pointers, as the first pair of components is destroyed.
    run.LoadScene("Config", [&](Scene& scene) {
        first = &scene.CreateGameObject("A").AddComponent<OnlineConfigHelper>();
        second = &scene.CreateGameObject("B").AddComponent<OnlineConfigHelper>();
    });
    // Two components, one request: the first starts it and the second does not start another while
    // it is under way.
    ASSERT_EQ(run.web().requests().size(), 1u);
    EXPECT_EQ(run.web().requests()[0].method, "GET");
    EXPECT_EQ(run.web().requests()[0].url, VelmoraConfig::onlineConfigURL());
    EXPECT_EQ(run.web().requests()[0].url, "https://farm.velmora.example/brindlecove/onlineConfig");
    EXPECT_EQ(Helper::Instance(), second);
    EXPECT_TRUE(first->IsFetching());
    // The instance is the second component, but the fetch belongs to the first, so asking the
    // instance would miss it. WaitForFetch above does ask the instance, which works because its
    // scene holds a single component.
    EXPECT_FALSE(second->IsFetching());

    // Look-ups before the answer see the empty map.
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 180);
    run.RunFrames(30);
    EXPECT_TRUE(first->IsFetching()) << "no time-out of the game's own";
    // The reply is set long after the request was made and still answers it; the frames that
    // follow deliver it.
    run.web().SetReply(ScriptedWeb::Reply::Answer("NoTouchFullScreenTime:60"));
    run.RunFrames(2);
    EXPECT_FALSE(first->IsFetching());
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 60);

    // A reload destroys both; the new component fetches again.
    run.ReloadScene();
    // Two requests in all, one for each time the scene was built and not one for each component.
    EXPECT_EQ(run.web().requests().size(), 2u);
    run.RunFrames(2);
    // The second answer repeats a key that is already known, so the 60 from the first reading
    // stays.
    EXPECT_EQ(Helper::GetIntValue(kIdle, 180), 60);
}
