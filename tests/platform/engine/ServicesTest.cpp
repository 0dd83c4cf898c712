#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "EngineTestSupport.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/SystemClock.h"
#include "platform/engine/time/WallClock.h"

namespace fs = std::filesystem;

namespace {

// Reads the input state every frame, as the economy manager's development keys do.
class KeyWatcher : public Component {
public:
    std::vector<std::string> seen;

protected:
    // Down is asked before up, so a frame that holds both is noted as down, then up, whatever
    // order they were queued in. Asking for "M" and for "m" shows that the case of a key name does
    // not matter.
    void Update() override {
        if (Input::GetKeyDown("M")) {
            seen.push_back("M down@" + std::to_string(Time::frameCount()));
        }
        if (Input::GetKeyUp("m")) {
            seen.push_back("M up@" + std::to_string(Time::frameCount()));
        }
        if (Input::GetMouseButtonDown(0)) {
            seen.push_back("touch@" + std::to_string(Time::frameCount()));
        }
    }
};

// Time stands still until a test changes a field. The zone offset is the same for every instant
// asked about.
class FixedClock final : public WallClock {
public:
    // Ticks of 100 nanoseconds since the start of 1970, so ten million make a second; offset below
    // is in whole seconds.
    std::int64_t now = 0;
    std::int64_t offset = 0;
    std::int64_t UtcNowTicks() override { return now; }
    std::int64_t LocalOffsetSeconds(std::int64_t) override { return offset; }
};

class ResourceTest : public ::testing::Test {
protected:
    // Each test has a folder of its own: CTest runs them in parallel processes.
    ResourceTest()
        : root(fs::path(VELMORA_TEST_BINARY_DIR) /
               ("resource_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // Removes what an earlier run may have left behind if it ended before the destructor.
        fs::remove_all(root);
        fs::create_directories(root / "Sounds");
        fs::create_directories(root / "Config");
        Write("Sounds/金币.wav", "RIFF");
        Write("Config/SeedShop.txt", "line one\nline two\n");
        Write("Config/Table.json", "{}");
        // Drops texts added from memory and remembered lookups, so that only the files written
        // above can answer.
        Resources::Clear();
        Resources::SetRoot(root);
    }
    ~ResourceTest() override {
        Resources::Clear();
        fs::remove_all(root);
    }
    // The folder must already exist, since opening a stream creates none. The path is read as
    // UTF-8 for the Chinese names, and the temporary stream closes at the end of the statement, so
    // the file is complete on return.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / fs::u8path(rel), std::ios::binary) << text;
    }
    fs::path root;
};

}  // namespace

TEST_F(EngineTest, KeysAndPointerAreSeenForExactlyTheFrameTheyHappen) {
    KeyWatcher& w = scene.CreateGameObject("w").AddComponent<KeyWatcher>();
    Frame();
    Input::QueueKey("m", true);
    Input::QueuePointer({PointerEvent::Kind::Down, 0, {100, 200}});
    // This is frame 2, the number the watcher's first entries carry.
    Frame();
    EXPECT_TRUE(Input::GetKey("M"));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    EXPECT_EQ(Input::pointerEvents().size(), 1u);
    Frame();  // held, but no longer "down"
    EXPECT_FALSE(Input::GetKeyDown("M"));
    EXPECT_TRUE(Input::pointerEvents().empty());
    Input::QueueKey("M", false);
    Input::QueueKey("M", true);  // a second press already queued before the frame
    Input::QueuePointer({PointerEvent::Kind::Up, 0, {110, 210}});
    // Frame 4 takes both the release and the new press, and neither cancels the other. The entries
    // read down before up because the watcher asks in that order.
    Frame();
    EXPECT_THAT(w.seen, ::testing::ElementsAre("M down@2", "touch@2", "M down@4", "M up@4"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7));  // no such button: simply false
}

TEST(RandomSource, ASeedRepeatsTheSameDrawsAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 3000));
    }
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 3000), first[static_cast<std::size_t>(i)]);
    }

    // Range(-2, 3) can give five values: -2, -1, 0, 1 and 2. With 2000 draws it is practically
    // certain that each turns up.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);  // the upper bound is excluded
        seen.insert(v);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // Unlike the integer form, the float range may return its upper bound.
        ASSERT_LE(f, 1.0f);
        // The small tolerance allows for rounding in the normalised float vector.
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    // A range one wide at the lowest int leaves only that value.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(WallClockAccess, AnInstalledClockMovesNowAndTheZoneWithoutWaiting) {
    FixedClock fixed;
    fixed.now = 17'040'672'000'000'000;  // 2024-01-01 00:00:00 UTC
    fixed.offset = 8 * 3600;
    Clock::Use(&fixed);
    EXPECT_EQ(Clock::UtcNowMilliseconds(), 1'704'067'200'000);
    CivilTime local = Clock::ToCivil(Clock::LocalNowTicks());
    EXPECT_EQ(local.year, 2024);
    // Midnight UTC plus eight hours is 08:00 on the same day.
    EXPECT_EQ(local.hour, 8);

    fixed.now += 3 * 3600 * Clock::TicksPerSecond + 1234567;  // three hours and a bit later
    fixed.offset = -5 * 3600;                                 // and in another zone
    // 03:00 UTC less five hours is 22:00 the day before, which here also steps back over the month
    // and the year. The 1234567 ticks, about 0.12 seconds, pass through unchanged.
    local = Clock::ToCivil(Clock::LocalNowTicks());
    EXPECT_EQ(local.year, 2023);
    EXPECT_EQ(local.month, 12);
    EXPECT_EQ(local.day, 31);
    EXPECT_EQ(local.hour, 22);
    EXPECT_EQ(local.fractionTicks, 1234567);
    EXPECT_EQ(Clock::FromCivil(Clock::ToCivil(fixed.now)), fixed.now);
    // Before 1970 too.
    const CivilTime old = Clock::ToCivil(-1);
    // One tick before 1970 is 23:59:59.9999999 on the last day of 1969. The split into fields has
    // to round down; rounding towards zero would land in 1970.
    EXPECT_EQ(old.year, 1969);
    EXPECT_EQ(old.second, 59);
    EXPECT_EQ(Clock::FromCivil(old), -1);

    Clock::Use(nullptr);
    SystemClock system;
    const std::int64_t now = Clock::UtcNowTicks();
    EXPECT_GT(now, fixed.now - 365 * Clock::TicksPerDay);  // the real clock is back
    // The two readings are taken moments apart, so they are compared with a minute of slack and
    // not for equality.
    EXPECT_LE(std::abs(system.UtcNowTicks() - now), 60 * Clock::TicksPerSecond);
}

TEST(EngineLog, LinesReachSinksWithLevelAndTag) {
    LogCapture capture;
    std::vector<std::string> store;
    // The sink writes into a local vector by reference, so it must be removed before that vector
    // is gone.
    Log::SinkId sink =
        Log::AddSink([&store](const LogLine& l) { store.push_back(l.tag + "|" + l.message); });
    // Silences the console only; sinks go on receiving lines.
    Log::SetConsole(false);
    Log::Info("Ads", "loaded");
    Log::Error("Ads", "failed");
    Log::Debug("", "detail");
    Log::RemoveSink(sink);
    Log::Info("Ads", "after removal");
    Log::SetConsole(true);

    EXPECT_THAT(store, ::testing::ElementsAre("Ads|loaded", "Ads|failed", "|detail"));
    // One more than the sink saw: the capture also has the line logged after the sink was removed.
    // That line is the second Info counted below.
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Debug, "detail"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "loaded"));
}

TEST_F(ResourceTest, FindsResourcesWithOrWithoutTheirExtension) {
    const SoundClip clip = Resources::LoadSound("Sounds/金币");
    ASSERT_TRUE(clip);
    // The clip keeps the path it was asked for, while file() names the file found, with its
    // extension.
    EXPECT_EQ(clip.path(), "Sounds/金币");
    EXPECT_EQ(clip.name(), "金币");
    EXPECT_EQ(fs::u8path(clip.file()), root / fs::u8path("Sounds/金币.wav"));
    EXPECT_TRUE(Resources::LoadSound("Sounds/金币.wav"));

    EXPECT_EQ(Resources::LoadText("Config/SeedShop"), "line one\nline two\n");
    EXPECT_EQ(Resources::LoadText("Config/Table"), "{}");
    Resources::AddText("Config/SeedShop", "from memory");
    // A text added from memory wins over the file of that name, even after the file has been read.
    EXPECT_EQ(Resources::LoadText("Config/SeedShop"), "from memory");
}

TEST_F(ResourceTest, MissingOrUnsafePathsAreNone) {
    EXPECT_FALSE(Resources::LoadSound("Sounds/按钮"));
    EXPECT_EQ(Resources::LoadSound("Sounds/按钮").path(), "");
    EXPECT_FALSE(Resources::LoadPicture("Sprites/none"));
    EXPECT_FALSE(Resources::LoadText("Config/none").has_value());
    EXPECT_FALSE(Resources::LoadText("").has_value());
    EXPECT_FALSE(Resources::LoadText("../resource_test_root/Config/SeedShop").has_value());
    // This file exists, but an absolute path is refused: resources are named relative to the root.
    EXPECT_FALSE(Resources::LoadText((root / "Config/SeedShop.txt").string()).has_value());
    EXPECT_FALSE(Resources::LoadText("Config").has_value());  // a folder is not a text

    // A clip that appears later is found once the remembered lookups are cleared.
    Write("Sounds/按钮.ogg", "OggS");
    // The file is there now, yet the miss from the start of the test is remembered.
    EXPECT_FALSE(Resources::LoadSound("Sounds/按钮"));
    // Setting a root clears the remembered lookups, even when it is the same root as before.
    Resources::SetRoot(root);
    EXPECT_TRUE(Resources::LoadSound("Sounds/按钮"));
}

TEST(LogPrintable, ControlBytesAndBytesThatAreNotTextAreEscapedAndTextIsKept) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Line breaks and tabs get their short escapes; other control bytes and broken UTF-8 are
    // written byte by byte as \xNN. The string with a NUL needs its length given, or it would end
    // at "nul". One literal is split because "\x9b2" would be read as a single hex escape.
    const Case cases[] = {
        {"plain text 123", "plain text 123"},
        {"金币 1.234K 🐔", "金币 1.234K 🐔"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},          // U+009B, the one-character CSI
        {"\xc2\xa0", "\xc2\xa0"},  // U+00A0 is text
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xe4\xb8", "cut \\xe4\\xb8"},   // a character cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong '/'
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Printable(c.text), c.shown);
    }
}
