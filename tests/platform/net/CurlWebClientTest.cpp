// The web request the game ships (libcurl on its worker thread) against an HTTPS server on
// loopback: answers, the faults a real network brings, what is refused, quitting and
// dropping requests in flight, and where completions arrive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/time/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/net/CurlWebClient.h"
#include "platform/net/LoopbackHttps.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

using nettest::LoopbackHttps;
using ::testing::HasSubstr;

namespace {

// Installs a client for one test.
struct Installed {
    // The client is borrowed, not owned. Declare this after the client, so that reverse
    // destruction order takes the client out of use before it is destroyed.
    explicit Installed(WebClient& client) { WebClient::Use(&client); }
    ~Installed() { WebClient::Use(nullptr); }
};

// Needs an installed client. WaitDone runs the main-thread queue here for up to 15 seconds, and
// running out of time is a non-fatal failure, so the caller still gets the request's result as it
// stands.
WebResult Fetch(const std::string& url) {
    WebRequest request = WebRequest::Get(url);
    request.Send();
    EXPECT_TRUE(nettest::WaitDone(request)) << url << " never finished";
    return request.result();
}

// 64 * 1024 = 65536, the number the error texts below spell out. It only sizes the test bodies:
// ClientOptions() sets no limit, so it has to match the client's default.
constexpr std::size_t kCap = 64 * 1024;

class CurlWebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the port and
        // the addresses without checking again.
        ASSERT_TRUE(server.running());
        MainThread::Clear();
    }
    // gtest builds a new fixture for each test, so routes and hit counts start empty. As a fixture
    // member the server also outlives the clients, which are locals of the test bodies.
    LoopbackHttps server;
};

}  // namespace

TEST_F(CurlWebClientTest, AnswersAndFaultsOfTheServer) {
    const std::string exact(kCap, 'x');
    const std::string over(kCap + 1, 'x');
    // The bytes 0xff and 0xfe never occur in UTF-8, so the comparison holds only if the body comes
    // through unconverted.
    const std::string notText = "Key:\xff\xfe\x80";
    server.Serve("/ok", LoopbackHttps::Body("NoTouchFullScreenTime:300\r\nA:1"));
    server.Serve("/empty", LoopbackHttps::Body(""));
    server.Serve("/500", LoopbackHttps::Body("oops", 500));
    server.Serve("/exact", LoopbackHttps::Body(exact));
    server.Serve("/over", LoopbackHttps::Body(over));
    // No length is announced here, so the excess shows only while data arrives: 65537 bytes come
    // as sixteen chunks of 4096 and one of a single byte.
    server.Serve("/over-chunked", LoopbackHttps::Chunked(over));
    server.Serve("/small-chunked", LoopbackHttps::Chunked(std::string(10'000, 'c')));
    server.Serve("/bytes", LoopbackHttps::Body(notText));
    server.Serve("/to-https", LoopbackHttps::Redirect(server.Url("/ok")));
    server.Serve("/to-http", LoopbackHttps::Redirect(
                                 "http://127.0.0.1:" + std::to_string(server.port()) + "/ok"));
    // /hop<n> redirects to /hop<n-1>; /hop0 answers.
    server.Serve("/hop0", LoopbackHttps::Body("arrived"));
    for (int i = 1; i <= 6; ++i) {
        server.Serve("/hop" + std::to_string(i),
                     LoopbackHttps::Redirect(server.Url("/hop" + std::to_string(i - 1))));
    }

    struct Case {
        std::string path;
        bool ok;
        std::string bodyOrError;  // the body when ok, else a part of the error
        // The last status the server sent, even when the client itself turns the answer into an
        // error: 200 for a body over the limit, 302 for a redirect not followed. Success therefore
        // can't be read off the status alone.
        int status;
    };
    const Case cases[] = {
        {"/ok", true, "NoTouchFullScreenTime:300\r\nA:1", 200},
        {"/empty", true, "", 200},
        {"/missing", false, "HTTP 404", 404},
        {"/500", false, "HTTP 500", 500},
        {"/exact", true, exact, 200},
        {"/over", false, "longer than 65536 bytes", 200},
        {"/over-chunked", false, "longer than 65536 bytes", 200},
        {"/small-chunked", true, std::string(10'000, 'c'), 200},
        {"/bytes", true, notText, 200},  // judging text is the caller's business
        {"/to-https", true, "NoTouchFullScreenTime:300\r\nA:1", 200},
        {"/hop5", true, "arrived", 200},  // five redirects are allowed
        {"/hop6", false, "redirect", 302},
        {"/to-http", false, "http", 302},
    };
    CurlWebClient client(server.ClientOptions());
    Installed use(client);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const WebResult r = Fetch(server.Url(c.path));
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.body, c.bodyOrError);
        } else {
            EXPECT_THAT(r.error, HasSubstr(c.bodyOrError));
        }
        EXPECT_EQ(r.status, c.status);
    }
    // The redirect to http was refused, not followed: /ok was asked for only by the two
    // requests that went there over https.
    EXPECT_EQ(server.HitCount("/ok"), 2);
    // Only /hop5 gets here. /hop6 uses up its five redirects on the way to /hop1, whose own
    // redirect would be the sixth.
    EXPECT_EQ(server.HitCount("/hop0"), 1);
    EXPECT_EQ(client.InFlight(), 0);
}

TEST_F(CurlWebClientTest, OnlyHttpsAddressesAreFetched) {
    server.Serve("/ok", LoopbackHttps::Body("fine"));
    CurlWebClient client(server.ClientOptions());
    Installed use(client);
    const std::string port = std::to_string(server.port());
    // A braced list in a range-for needs elements of one type, so the plain literals are wrapped
    // in std::string to match the concatenated ones.
    for (const std::string& url :
         {"http://127.0.0.1:" + port + "/ok", "ftp://127.0.0.1:" + port + "/ok",
          std::string("file:///etc/passwd"), std::string("https://"), std::string("https:///ok"),
          "127.0.0.1:" + port + "/ok", std::string()}) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::Get(url);
        request.Send();
        EXPECT_FALSE(request.isDone()) << "a refusal also arrives in a later frame";
        ASSERT_TRUE(nettest::WaitDone(request));
        EXPECT_THAT(request.result().error, HasSubstr("not an https address"));
    }
    EXPECT_EQ(server.HitCount("/ok"), 0);
    // The scheme's letter case does not matter.
    EXPECT_EQ(Fetch("HTTPS://127.0.0.1:" + port + "/ok").body, "fine");
}

// Each fault has its own block, so its client is uninstalled and destroyed before the next one
// with other options is set up.
TEST_F(CurlWebClientTest, NetworkFaultsAreErrors) {
    server.Serve("/silent", LoopbackHttps::Silent());
    {
        // Nobody listens.
        CurlWebClient client(server.ClientOptions());
        Installed use(client);
        const WebResult r =
            Fetch("https://127.0.0.1:" + std::to_string(nettest::FreePort()) + "/x");
        EXPECT_THAT(r.error, HasSubstr("connect"));
        // No HTTP response came, so there is no status to report.
        EXPECT_EQ(r.status, 0);
    }
    {
        // A server that takes the request and never answers: the total time-out ends it.
        CurlWebClient::Options options = server.ClientOptions();
        // Far below the 15 seconds WaitDone allows, so the client's own limit is what ends the
        // request.
        options.totalTimeoutMs = 300;
        CurlWebClient client(options);
        Installed use(client);
        const WebResult r = Fetch(server.Url("/silent"));
        EXPECT_THAT(r.error, HasSubstr("timed out"));
    }
    {
        // The system's certificates do not know the test's: refused before any request.
        CurlWebClient::Options options = server.ClientOptions();
        options.caFile.clear();
        CurlWebClient client(options);
        Installed use(client);
        server.Serve("/ok", LoopbackHttps::Body("fine"));
        const WebResult r = Fetch(server.Url("/ok"));
        EXPECT_THAT(r.error, HasSubstr("certificate"));
        // The server records a hit only once it has read a request through TLS, so zero means the
        // client gave up during the handshake.
        EXPECT_EQ(server.HitCount("/ok"), 0);
    }
}

TEST_F(CurlWebClientTest, ACertificateForAnotherHostIsRefused) {
    // Trusted, but made for another name than the address asked for.
    LoopbackHttps elsewhere("DNS:elsewhere.example");
    // SetUp checks only the fixture's server, not this second one.
    ASSERT_TRUE(elsewhere.running());
    elsewhere.Serve("/ok", LoopbackHttps::Body("fine"));
    CurlWebClient client(elsewhere.ClientOptions());
    Installed use(client);
    const WebResult r = Fetch(elsewhere.Url("/ok"));
    EXPECT_THAT(r.error, HasSubstr("certificate subject name"));
    EXPECT_EQ(elsewhere.HitCount("/ok"), 0);
}

TEST_F(CurlWebClientTest, PostsABodyWithItsType) {
    server.Serve("/upload", LoopbackHttps::Body("{}", 201));
    CurlWebClient client(server.ClientOptions());
    Installed use(client);
    const std::string body = "{\"records\":[" + std::string(5000, ' ') + "]}";
    WebRequest request = WebRequest::Post(server.Url("/upload"), "application/json", body);
    request.Send();
    ASSERT_TRUE(nettest::WaitDone(request));
    // A 201 counts as success too, not just 200.
    EXPECT_TRUE(request.result().ok()) << request.result().error;
    EXPECT_EQ(request.result().status, 201);
    const auto hits = server.Hits();
    // Fatal, because hits[0] is read next. It also shows that the body was posted just once.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].method, "POST");
    EXPECT_EQ(hits[0].contentType, "application/json");
    EXPECT_EQ(hits[0].body, body);
}

TEST_F(CurlWebClientTest, QuittingWithARequestInFlightNeitherWaitsNorDelivers) {
    server.Serve("/silent", LoopbackHttps::Silent());
    // With the request's time-out out of reach only an abort ends the transfer: a client that
    // waited for it would never come back (and ctest's time-out would fail the test).
    CurlWebClient::Options options = server.ClientOptions();
    options.totalTimeoutMs = 24L * 3600 * 1000;
    // On the heap, so the test can destroy the client at a chosen moment while the request and its
    // callback still exist.
    auto client = std::make_unique<CurlWebClient>(options);
    Installed use(*client);
    bool called = false;
    WebRequest request = WebRequest::Get(server.Url("/silent"));
    request.Send([&called](const WebResult&) { called = true; });
    // Without this wait the client could be destroyed before the transfer had begun, and the abort
    // would go untested.
    ASSERT_TRUE(server.WaitForHits("/silent", 1));
    EXPECT_EQ(client->InFlight(), 1);

    client.reset();
    // Uninstalls the destroyed client before anything else runs. The destructor of `use` does the
    // same again at the end, which changes nothing.
    WebClient::Use(nullptr);
    // Gives a wrongly queued completion its chance to run; without this the checks below would
    // pass even if one were waiting.
    MainThread::Deliver();
    EXPECT_FALSE(called);
    EXPECT_FALSE(request.isDone());
}

TEST_F(CurlWebClientTest, ADroppedRequestIsStoppedAndNeverAnswered) {
    server.Serve("/silent", LoopbackHttps::Silent());
    CurlWebClient client(server.ClientOptions());
    Installed use(client);
    bool called = false;
    {
        // The inner block destroys the only handle to the request while the server still holds the
        // answer back. `called` lives outside it, so even a late callback would write to a live
        // variable.
        WebRequest request = WebRequest::Get(server.Url("/silent"));
        request.Send([&called](const WebResult&) { called = true; });
        ASSERT_TRUE(server.WaitForHits("/silent", 1));
    }
    // The worker notices and stops the transfer.
    for (int i = 0; i < 5000 && client.InFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client.InFlight(), 0);
    // The silent handler now wakes and answers 503, as its path still serves silence. Delivering
    // afterwards shows that nothing of this reaches the callback.
    server.Release();
    MainThread::Deliver();
    EXPECT_FALSE(called);
}

TEST_F(CurlWebClientTest, ResultsArriveOnTheMainThreadInTheCallbacksPhase) {
    server.Serve("/ok", LoopbackHttps::Body("fine"));
    HeadlessOptions options;
    options.ownWeb = false;
    HeadlessRunner run(options);
    CurlWebClient client(server.ClientOptions());
    Installed use(client);
    run.LoadScene("Empty", [](Scene&) {});

    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    // The start values here and around can't satisfy the checks at the end, so a callback that
    // never ran can't pass for a correct one.
    FramePhase calledIn = FramePhase::Count;
    int calledInFrame = 0;
    WebRequest request = WebRequest::Get(server.Url("/ok"));
    request.Send([&](const WebResult& r) {
        EXPECT_EQ(r.body, "fine");
        calledOn = std::this_thread::get_id();
        calledIn = run.engine().phase();
        calledInFrame = Time::frameCount();
    });
    int frames = 0;
    // Runs whole frames instead of using WaitDone, which empties the queue outside any frame and
    // would hide the phase in which the callback runs.
    while (!request.isDone() && frames < 10'000) {
        run.RunFrame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(calledIn, FramePhase::Callbacks);
    EXPECT_GE(calledInFrame, 1);
}

// Uses no fixture, as no server is needed, and so clears the queue itself.
TEST(WebRequestTest, WithoutAClientEveryRequestFailsInALaterFrame) {
    MainThread::Clear();
    WebClient::Use(nullptr);
    WebRequest request = WebRequest::Get("https://farm.velmora.example/brindlecove/onlineConfig");
    EXPECT_FALSE(request.isSent());
    request.Send();
    EXPECT_TRUE(request.isSent());
    EXPECT_FALSE(request.isDone());
    // One delivery is enough: with no client there is no worker to wait for, and the failure is
    // already queued when Send returns.
    MainThread::Deliver();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result().error, "no network");

    WebRequest none;
    EXPECT_FALSE(none.IsValid());
    none.Send();  // nothing to send, nothing happens
    EXPECT_FALSE(none.isDone());
    // An empty request reports ok() although it was never answered, so callers have to look at
    // isDone() before trusting the result.
    EXPECT_TRUE(none.result().ok());
}
