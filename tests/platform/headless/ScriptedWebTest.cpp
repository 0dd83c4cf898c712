// The scripted web of headless runs: requests wait until told, answers arrive through the
// main thread like real ones, and play scripts say how requests are answered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/MainThread.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/PlayScript.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/net/WebRequest.h"

using ::testing::HasSubstr;

namespace {

using Reply = ScriptedWeb::Reply;

// Every test here runs against a fresh HeadlessRunner with an empty scene. The runner brings its
// own ScriptedWeb by default, so nothing a test sends leaves the process.
class ScriptedWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main-thread queue is static and outlives a test. What an earlier test left in it
        // must go before the first frame here could deliver it.
        MainThread::Clear();
        run.LoadScene("Empty", [](Scene&) {});
    }
    // The caller has to keep the returned handle: a request whose handle is gone counts as dropped
    // and gets no answer.
    static WebRequest Sent(const std::string& url = "https://farm.velmora.example/a") {
        WebRequest request = WebRequest::Get(url);
        request.Send();
        return request;
    }
    HeadlessRunner run;
};

}  // namespace

TEST_F(ScriptedWebTest, RequestsWaitUntilAReplyIsSetAndItAnswersLaterOnesToo) {
    WebRequest first = Sent();
    run.RunFrames(3);
    EXPECT_FALSE(first.isDone()) << "silence is the default";
    EXPECT_EQ(run.web().WaitingCount(), 1);

    // Setting a reply also settles the request that already waits, but its result is only queued.
    // The request stays undone until RunFrame delivers it.
    run.web().SetReply(Reply::Answer("NoTouchFullScreenTime:300"));
    EXPECT_FALSE(first.isDone()) << "answers arrive in the next frame's Callbacks phase";
    run.RunFrame();
    ASSERT_TRUE(first.isDone());
    EXPECT_EQ(first.result().body, "NoTouchFullScreenTime:300");
    EXPECT_EQ(first.result().status, 200);

    // No new SetReply here: the standing reply answers this request too, within one frame.
    WebRequest second = Sent();
    run.RunFrame();
    EXPECT_EQ(second.result().body, "NoTouchFullScreenTime:300");

    run.web().SetReply(Reply::Fail("no route to host"));
    WebRequest third = Sent();
    run.RunFrame();
    EXPECT_EQ(third.result().error, "no route to host");

    // A 404 makes an answer a failure: the error becomes "HTTP 404", while the status stays
    // readable.
    run.web().SetReply(Reply::Answer("gone", 404));
    WebRequest fourth = Sent();
    run.RunFrame();
    EXPECT_EQ(fourth.result().error, "HTTP 404");
    EXPECT_EQ(fourth.result().status, 404);

    run.web().SetReply(Reply::Silent());
    WebRequest fifth = Sent();
    run.RunFrames(2);
    EXPECT_FALSE(fifth.isDone());

    // The record holds the answered, failed and silent requests alike, in the order they were
    // sent. The size is asserted first because the next lines index into it.
    ASSERT_EQ(run.web().requests().size(), 5u);
    EXPECT_EQ(run.web().requests()[0].method, "GET");
    EXPECT_EQ(run.web().requests()[0].url, "https://farm.velmora.example/a");
}

TEST_F(ScriptedWebTest, AOneOffAnswerLeavesTheStandingReplyAndSkipsDroppedRequests) {
    bool droppedCalled = false;
    {
        // The only handle dies with this block, before any reply is given, which is what drops the
        // request.
        WebRequest dropped = WebRequest::Get("https://farm.velmora.example/gone");
        dropped.Send([&droppedCalled](const WebResult&) { droppedCalled = true; });
    }
    WebRequest kept = Sent();
    EXPECT_EQ(run.web().WaitingCount(), 1);
    // AnswerWaiting serves just what waits at this moment. The standing reply is still Silent, so
    // the request sent after it waits again.
    run.web().AnswerWaiting(Reply::Answer("once"));
    run.RunFrame();
    EXPECT_EQ(kept.result().body, "once");
    EXPECT_FALSE(droppedCalled);
    WebRequest later = Sent();
    run.RunFrame();
    EXPECT_FALSE(later.isDone()) << "still silent for later requests";
    // A non-https address never reaches the web at all.
    WebRequest plain = Sent("http://farm.velmora.example/a");
    run.RunFrame();
    EXPECT_THAT(plain.result().error, HasSubstr("not an https address"));
    // These are dropped, kept and later. A dropped request stays in the record, while the refused
    // http one was never entered.
    EXPECT_EQ(run.web().requests().size(), 3u);
}

TEST(ScriptedWebScriptTest, NetCommandsAreReadWithTheirText) {
    using R = ScriptCommand::NetReply;
    // Doubled backslashes put escapes into the script: \r\n becomes a line break in the text, \x41
    // becomes "A" and the last pair becomes one backslash. The single \n is a real line end and
    // closes the command.
    const PlayScript::Result r = PlayScript::Parse(
        "net answer NoTouchFullScreenTime: 300\\r\\nB:\\x41\\\\\n"
        "net answer\n"
        "net fail  connection refused\n"
        "net silent\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].verb, "net");
    EXPECT_EQ(r.commands[0].net, R::Answer);
    EXPECT_EQ(r.commands[0].text, "NoTouchFullScreenTime: 300\r\nB:A\\");
    EXPECT_EQ(r.commands[1].net, R::Answer);
    EXPECT_EQ(r.commands[1].text, "");
    EXPECT_EQ(r.commands[2].net, R::Fail);
    EXPECT_EQ(r.commands[2].text, " connection refused") << "only the first blank separates";
    EXPECT_EQ(r.commands[3].net, R::Silent);

    for (const char* bad :
         {"net", "net shout hello", "net silent now", "net answer a\\q", "net answer \\x4"}) {
        SCOPED_TRACE(bad);
        const PlayScript::Result b = PlayScript::Parse(bad);
        EXPECT_FALSE(b.ok());
        EXPECT_EQ(b.errorLine, 1);
        EXPECT_THAT(b.error, HasSubstr("net"));
    }
}

TEST(ScriptedWebScriptTest, AScriptAnswersTheRequestsOfItsRun) {
    MainThread::Clear();
    HeadlessRunner run;
    run.LoadScene("Empty", [](Scene&) {});
    WebRequest request = WebRequest::Get("https://farm.velmora.example/brindlecove/onlineConfig");
    request.Send();
    HeadlessScriptHost host(run);
    // The request stays silent for five frames, then the answer is queued. The closing "frames 1"
    // is needed to deliver it before the script ends.
    const ScriptPlayer::Outcome outcome =
        ScriptPlayer::PlayText("frames 5\nnet answer A:1\\nB:2\nframes 1\n", host);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result().body, "A:1\nB:2");

    WebRequest failing = WebRequest::Get("https://farm.velmora.example/x");
    // The reply set by a script outlasts the script: the request is sent after PlayText has
    // returned and still fails as told.
    ASSERT_EQ(ScriptPlayer::PlayText("net fail offline\n", host).exitCode, 0);
    failing.Send();
    run.RunFrame();
    EXPECT_EQ(failing.result().error, "offline");
}

TEST(ScriptedWebScriptTest, ARunOnTheRealNetworkIgnoresNetCommands) {
    MainThread::Clear();
    HeadlessOptions options;
    // Without its own web the runner leaves the choice of client to others, so a net command has
    // nothing to steer. The script still succeeds, the reply keeps its Silent default and the log
    // notes the ignored command.
    options.ownWeb = false;
    HeadlessRunner run(options);
    run.LoadScene("Empty", [](Scene&) {});
    HeadlessScriptHost host(run);
    ASSERT_EQ(ScriptPlayer::PlayText("net answer A:1\n", host).exitCode, 0);
    EXPECT_EQ(run.web().reply().kind, ScriptedWeb::Reply::Kind::Silent);
    EXPECT_TRUE(run.log().Contains("net command ignored"));
}
