// Every saved key of the game, one at a time, given hostile values in a save of some
// standing, and the real farm started headless on it: no crash, no hang, a log line naming the
// key when its value cannot be used as it stands, and every other key's progress kept.
// One test per key (so CTest spreads them), each a table of values run in one process.

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "economy/BuffUnit.h"
#include "economy/DataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GuideManager.h"
#include "platform/engine/LogCapture.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ManualClock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace fs = std::filesystem;
using storetest::RawDb;

namespace {

// How the game reads a key, and what it accepts.
enum class Type { Decimal, Int, Float, Stamp, Text };

struct Key {
    std::string name;
    Type type;
    double lo = 0;  // Int, Float: the values the game accepts as they stand
    double hi = 0;
};

// ctest names the case by its key, not by the bytes of the struct.
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.name;
}

// A hostile row: its kind and value as SQL.
struct Hostile {
    std::string label;
    std::string kind;
    std::string valueSql;
};

const std::string kSql = "'''; DROP TABLE prefs; --'";

std::vector<Hostile> HostileValues(Type type) {
    const std::string big(100'000, '9');
    const std::string huge(10'000'000, '7');
    const std::string junk(10'000'000, 'x');
    switch (type) {
        case Type::Decimal:
            return {{"empty", "text", "''"},
                    {"negative", "text", "'-5'"},
                    {"letters", "text", "'abc'"},
                    {"digits then letters", "text", "'12ab'"},
                    {"leading zeros", "text", "'0012'"},
                    {"NaN", "text", "'NaN'"},
                    {"SQL", "text", kSql},
                    {"100k digits", "text", "'" + big + "'"},
                    {"10 MB of digits", "text", "'" + huge + "'"},
                    {"10 MB of text", "text", "'" + junk + "'"},
                    {"an int row", "int", "5"},
                    {"NULL", "text", "NULL"},
                    {"binary", "text", "x'00ff'"},
                    {"a foreign kind", "bool", "1"}};
        case Type::Int:
            return {{"INT_MIN", "int", "-2147483648"},
                    {"INT_MAX", "int", "2147483647"},
                    {"minus one", "int", "-1"},
                    {"zero", "int", "0"},
                    {"two", "int", "2"},
                    {"too large", "int", "5000000000"},
                    {"a real", "int", "2.5"},
                    {"text in an int row", "int", "'abc'"},
                    {"a text row", "text", "'5'"},
                    {"SQL", "text", kSql},
                    {"a float row", "float", "1.5"},
                    {"NULL", "int", "NULL"},
                    {"a foreign kind", "bool", "1"}};
        case Type::Float:
            return {{"NaN text", "float", "'NaN'"},
                    {"inf text", "float", "'inf'"},
                    {"a text row", "text", "'0.5'"},
                    {"infinite", "float", "9e999"},
                    {"minus infinite", "float", "-9e999"},
                    {"negative", "float", "-1.0"},
                    {"zero", "float", "0"},
                    {"huge", "float", "3.4e38"},
                    {"an int in a float row", "float", "5"},
                    {"an int row", "int", "5"},
                    {"NULL", "float", "NULL"},
                    {"SQL", "text", kSql}};
        case Type::Stamp:
        case Type::Text:
            return {{"empty", "text", "''"},
                    {"letters", "text", "'abc'"},
                    {"minus one", "text", "'-1'"},
                    {"beyond 64 bits", "text", "'99999999999999999999'"},
                    {"INT_MIN", "text", "'-9223372036854775808'"},
                    {"separators", "text", "';;;;;;;'"},
                    {"SQL", "text", kSql},
                    {"100k digits", "text", "'" + big + "'"},
                    {"10 MB of text", "text", "'" + junk + "'"},
                    {"binary", "text", "x'00ff'"},
                    {"an int row", "int", "5"},
                    {"NULL", "text", "NULL"}};
    }
    return {};
}

const char* KindOf(Type type) {
    return type == Type::Int ? "int" : type == Type::Float ? "float" : "text";
}

bool IsNumber(const std::string& sql, double& out) {
    char* end = nullptr;
    out = std::strtod(sql.c_str(), &end);
    return !sql.empty() && end == sql.c_str() + sql.size();
}

// Whether the game must say something about this value of this key: the row does not fit its
// own kind (logged at start, read or not), or it is read and cannot be used as it stands.
struct Verdict {
    bool rowLevel = false;  // the store can tell from the row alone
    bool odd = false;       // a reader that checks must log it
};

Verdict Judge(const Key& key, const Hostile& value) {
    Verdict verdict;
    const std::string& sql = value.valueSql;
    const bool foreign = value.kind != "int" && value.kind != "float" && value.kind != "text";
    const bool nullOrBlob = sql == "NULL" || sql.rfind("x'", 0) == 0;
    double number = 0;
    const bool numeric = IsNumber(sql, number);
    if (foreign || nullOrBlob) {
        verdict.rowLevel = true;
    } else if (value.kind == "int") {
        verdict.rowLevel = !numeric || sql.find('.') != std::string::npos ||
                           number > std::numeric_limits<int>::max() ||
                           number < std::numeric_limits<int>::min();
    } else if (value.kind == "float") {
        verdict.rowLevel = !numeric || !std::isfinite(number) || std::fabs(number) > 3.5e38;
    }
    if (verdict.rowLevel || value.kind != KindOf(key.type)) {
        verdict.odd = true;
        return verdict;
    }
    switch (key.type) {
        case Type::Decimal: {
            const std::string text = sql.substr(1, sql.size() - 2);
            bool digits = !text.empty();
            for (char c : text) {
                digits = digits && c >= '0' && c <= '9';
            }
            verdict.odd = !digits || (text.size() > 1 && text[0] == '0');
            break;
        }
        case Type::Int:
        case Type::Float:
            verdict.odd = number < key.lo || number > key.hi;
            break;
        case Type::Stamp: {
            const std::string text = sql.substr(1, sql.size() - 2);
            long long ms = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            verdict.odd = text.empty() || error != std::errc() || end != text.data() + text.size();
            break;
        }
        case Type::Text:
            break;  // free text: its reader's business
    }
    return verdict;
}

// Forwards to the save and notes every key the game reads.
class ReadTracker final : public SettingsStore {
public:
    explicit ReadTracker(SettingsStore& inner) : inner_(inner) {}
    int GetInt(std::string_view key, int d) override { return Note(key), inner_.GetInt(key, d); }
    float GetFloat(std::string_view key, float d) override {
        return Note(key), inner_.GetFloat(key, d);
    }
    std::string GetString(std::string_view key, std::string_view d) override {
        return Note(key), inner_.GetString(key, d);
    }
    void SetInt(std::string_view key, int v) override { inner_.SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { inner_.SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { inner_.SetString(key, v); }
    bool HasKey(std::string_view key) override { return Note(key), inner_.HasKey(key); }
    std::optional<SavedValue> Peek(std::string_view key) override { return inner_.Peek(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    std::vector<std::string> Keys() override { return inner_.Keys(); }
    void Save() override { inner_.Save(); }
    void BeginFrame() override { inner_.BeginFrame(); }
    void EndFrame() override { inner_.EndFrame(); }
    void Close() override { inner_.Close(); }
    const std::set<std::string, std::less<>>& Read() const { return read_; }

private:
    void Note(std::string_view key) {
        if (read_.find(key) == read_.end()) {
            read_.emplace(key);
        }
    }
    SettingsStore& inner_;
    std::set<std::string, std::less<>> read_;
};

void ToEngineLog(StoreLog::Level level, std::string_view text) {
    Log::Write(level == StoreLog::Level::Info ? LogLevel::Info : LogLevel::Error, "store", text);
}

FarmConfig& Config() {
    static FarmConfig config = FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
    return config;
}

// The bought flags of the shipped shops' fixed units: the auto-produce list and the seed
// shop's table (the endless coin shop's units are made as the game goes).
std::vector<std::string> BuffKeys() {
    std::vector<std::string> keys;
    for (const FarmConfig::ShopUnit& unit : Config().autoProduceList) {
        keys.push_back("HaveGet" + std::string(BuffObjectName(unit.buffObject)) + "AutoProduce" +
                       unit.payValue);
    }
    for (const BuffUnitPtr& unit :
         ShopSeedDataManager::ParseTable(Config().seedShopText, "seed_shop.txt")) {
        keys.push_back("HaveGet" + unit->key());
    }
    return keys;
}

// Plays the farm headless for a second and a half of game time on the save at path; gives
// the keys the game read.
std::set<std::string, std::less<>> PlayOn(const std::string& path) {
    GuideManager::ForgetCachedStep();  // read afresh, as a new process would
    SqliteStore::Options options;
    options.path = path;
    options.log = ToEngineLog;
    SqliteStore store(std::move(options));
    ReadTracker reads(store);
    reads.SetLogSink(ToEngineLog);
    PlayerPrefs::Use(&reads);
    {
        HeadlessOptions headless;
        headless.ownStore = false;
        headless.frameSeconds = 0.1;
        HeadlessRunner run(headless);
        run.LoadScene("Farm", [](Scene& scene) { FarmScene::Build(scene, Config()); });
        run.RunFrames(15);
    }
    PlayerPrefs::Use(nullptr);
    store.Close();
    return reads.Read();
}

// A save of some standing, written once per process: three open fields (one producing on its
// own), coins, seeds, buffs bought, the tutorial done, a view chosen. Returns its rows.
const std::string& TemplateSave(storetest::TempFolder& folder) {
    static std::string path;
    if (!path.empty()) {
        return path;
    }
    path = folder.File("template.db");
    {
        SqliteStore::Options options;
        options.path = path;
        options.log = [](StoreLog::Level, std::string_view) {};
        SqliteStore store(std::move(options));
        store.SetString("PlayerCoints", "123456789");
        store.SetString("PlayerTotalCoints", "987654321987");
        store.SetString("PlayerSeeds", "42");
        store.SetFloat("shopSeedPer", 0.5f);
        for (int id = 0; id < 9; ++id) {
            const std::string field = "FieldData" + std::to_string(id);
            store.SetInt(field + "IsOpen", id < 3 ? 1 : 0);
            store.SetInt(field + "SeedCount", id < 3 ? 30 - 10 * id : 1);
            store.SetInt(field + "shopProduceHalfTimes", id < 3 ? 2 : 0);
            store.SetInt(field + "AnimalID", 0);
            store.SetString(field + "currentCoin", id < 3 ? "777" : "0");
            store.SetString(field + "shopProduceMultiply", id < 3 ? "3" : "1");
            store.SetFloat(field + "shopReducePricePer", id < 3 ? 0.9f : 1.0f);
            store.SetInt("UnlockField" + std::to_string(id), id < 3 ? 1 : 0);
        }
        // Five seconds before the headless clock starts: nothing worth crediting.
        store.SetString("LastTimeDate",
                        std::to_string(ManualClock::DefaultStartTicks / 10'000 - 5'000));
        store.SetInt("GuideStep", GuideManager::kStepCount);
        for (int step = 0; step < GuideManager::kStepCount; ++step) {
            store.SetInt("GuideUnit" + std::string(GuideManager::StepName(
                                           static_cast<GuideManager::Step>(step))),
                         2);
        }
        store.SetInt("NPCBuffLastTimeID", 0);
        store.SetString("OnlineConfigDefault", "NoTouchFullScreenTime:60");
        store.SetInt("SellAll", 1);
        store.SetInt("VideoParty", 2);
        store.SetInt("VideoNPC", 3);
        store.SetInt("NoTouchShowFullScreenAD", 4);
        store.SetInt("PrivacyFirstNeedShow", 0);
        store.SetInt("AnalyticsUpload", 0);
        store.SetInt("NormalCameraSelectID", 1);
        store.SetInt(BuffKeys()[0], 1);  // field 0 produces on its own
        store.SetString("SettingNotation", "Engineering");
        store.SetInt("StatAwaySeconds", 7200);
        store.SetString("StatCoinsBefore", "5000000000");
        store.SetString("StatSeedsAll", "50");
        store.SetString("StatSales", "1700000000000;3600;20\n1700000100000;7200;30\n");
        store.SetString("StatBestSale", "1700000000000;3600;20");
        store.Save();
        store.Close();
    }
    // Whatever else the scene saves joins the template too.
    PlayOn(path);
    return path;
}

std::vector<Key> Catalogue() {
    constexpr double kIntMax = std::numeric_limits<int>::max();
    constexpr double kIntMin = std::numeric_limits<int>::min();
    std::vector<Key> keys = {
        {"PlayerCoints", Type::Decimal},
        {"PlayerTotalCoints", Type::Decimal},
        {"PlayerSeeds", Type::Decimal},
        {"shopSeedPer", Type::Float, 0, 1e30},
        {"LastTimeDate", Type::Stamp},
        {"NPCBuffLastTimeID", Type::Int, 0, kIntMax},
        {"GuideStep", Type::Int, 0, GuideManager::kStepCount},
        {"OnlineConfigDefault", Type::Text},
        {"PrivacyFirstNeedShow", Type::Int, 0, 1},
        {"AnalyticsUpload", Type::Int, 0, 1},
        {"NormalCameraSelectID", Type::Int, 0, 2},
        {"ShopSeedBoughtCount", Type::Int, 0, 150'000},
        {"SettingNotation", Type::Text},
        {"StatPlaySeconds", Type::Int, 0, kIntMax},
        {"StatAwaySeconds", Type::Int, 0, kIntMax},
        {"StatCoinsBefore", Type::Decimal},
        {"StatSeedsAll", Type::Decimal},
        {"StatFarmStart", Type::Stamp},
        {"StatSales", Type::Text},
        {"StatBestSale", Type::Text},
    };
    for (int id = 0; id < 9; ++id) {
        const std::string field = "FieldData" + std::to_string(id);
        keys.push_back({field + "IsOpen", Type::Int, 0, 1});
        keys.push_back({field + "SeedCount", Type::Int, 1, 10'000'000});
        keys.push_back({field + "shopProduceHalfTimes", Type::Int, 0, 1000});
        keys.push_back({field + "AnimalID", Type::Int, 0, 0});
        keys.push_back({field + "currentCoin", Type::Decimal});
        keys.push_back({field + "shopProduceMultiply", Type::Decimal});
        keys.push_back({field + "shopReducePricePer", Type::Float, 0.01, 1});
        keys.push_back({"UnlockField" + std::to_string(id), Type::Int, 0, 1});
    }
    for (int post = 0; post < 4; ++post) {
        keys.push_back({"NPCInfoNPCBuffPointUnit" + std::to_string(post), Type::Text});
        keys.push_back({"EndDateNPCBuffPointUnit" + std::to_string(post), Type::Text});
    }
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        keys.push_back({"GuideUnit" + std::string(GuideManager::StepName(
                                          static_cast<GuideManager::Step>(step))),
                        Type::Int, 0, 2});
    }
    // A counter is counted on from whatever it holds.
    for (const char* counter : {"SellAll", "VideoParty", "VideoNPC", "NoTouchShowFullScreenAD"}) {
        keys.push_back({counter, Type::Int, kIntMin, kIntMax});
    }
    for (const std::string& name : BuffKeys()) {
        keys.push_back({name, Type::Int, 0, 1});
    }
    return keys;
}

// a >= b for decimal strings.
bool NotLess(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

class HostileSaveTest : public ::testing::TestWithParam<Key> {};

TEST_P(HostileSaveTest, NoCrashALogLineAndEveryOtherKeysProgressKept) {
    const Key& key = GetParam();
    static storetest::TempFolder templates;
    const std::string& templatePath = TemplateSave(templates);
    std::map<std::string, std::pair<std::string, std::string>> before;
    {
        RawDb raw(templatePath);
        before = raw.Rows();
    }
    for (const Hostile& value : HostileValues(key.type)) {
        SCOPED_TRACE(key.name + " = " + value.label + " (kind " + value.kind + ")");
        storetest::TempFolder folder;
        const std::string path = folder.File("save.db");
        fs::copy_file(templatePath, path);
        {
            RawDb raw(path);
            raw.Exec("PRAGMA ignore_check_constraints = ON; INSERT OR REPLACE INTO prefs VALUES('" +
                     key.name + "', '" + value.kind + "', " + value.valueSql + ")");
        }
        LogCapture log;
        const bool read = PlayOn(path).count(key.name) != 0;
        const Verdict verdict = Judge(key, value);

        RawDb raw(path);
        ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(folder.Names("save.db.broken").empty()) << "the save was set aside";
        auto after = raw.Rows();
        for (const auto& [name, row] : before) {
            // The clock's stamp and the time played move on with every run; the time away is
            // what the clock credits, so a stamp changed by hand changes it.
            if (name == key.name || name == "LastTimeDate" || name == "StatPlaySeconds" ||
                (key.name == "LastTimeDate" && name == "StatAwaySeconds")) {
                continue;
            }
            // A manual field's waiting coins are one period's current output, rewritten every
            // frame: they follow whatever changes the output. An automatic field's grow.
            const bool automatic = name == "FieldData0currentCoin" && key.name != BuffKeys()[0];
            if (name.find("currentCoin") != std::string::npos && !automatic) {
                continue;
            }
            auto it = after.find(name);
            ASSERT_NE(it, after.end()) << name << " is gone";
            const bool kept = it->second == row || (automatic && it->second.first == "text" &&
                                                    NotLess(it->second.second, row.second));
            EXPECT_TRUE(kept) << name << " was " << row.second.substr(0, 40) << ", now "
                              << it->second.second.substr(0, 40);
        }
        // What the log says of a value is cut to a readable length: a 10 MB text must not
        // become a 10 MB log line.
        for (const LogLine& line : log.Lines()) {
            EXPECT_LT(line.message.size(), 4096u) << line.message.substr(0, 80);
        }
        if (verdict.rowLevel || (verdict.odd && read)) {
            EXPECT_TRUE(log.Contains("\"" + key.name + "\""))
                << "no log line names the key (" << (read ? "read" : "not read") << ")";
        }
    }
}

// Test names take letters, digits and underscores only ("1.2M" becomes "1_2M").
std::string KeyName(const ::testing::TestParamInfo<Key>& info) {
    std::string name;
    for (const char c : info.param.name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Save, HostileSaveTest, ::testing::ValuesIn(Catalogue()), KeyName);

}  // namespace
