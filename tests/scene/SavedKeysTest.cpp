// The list of saved keys holds every key the game saves, with the kind and the default the
// game reads it with, and the save a whole farm cycle leaves holds only what differs from a
// fresh farm: played in-process on the shop-cycle script (the shop, an automatic field, the
// sale, the next farm), with every read and write of the save watched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "core/SavedKeys.h"
#include "events/GuideManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/StartPanel.h"

namespace fs = std::filesystem;

namespace {

// Forwards to a save in memory and notes every key that is missing from the list, used with
// another kind than listed, or read with another default than listed.
class KeyWatcher final : public SettingsStore {
public:
    int GetInt(std::string_view key, int d) override {
        Check(key, SaveKeyList::Kind::Int,
              [d](const SaveKeyList::Key& k) { return k.intDefault == d; });
        return inner.GetInt(key, d);
    }
    float GetFloat(std::string_view key, float d) override {
        Check(key, SaveKeyList::Kind::Float,
              [d](const SaveKeyList::Key& k) { return k.floatDefault == d; });
        return inner.GetFloat(key, d);
    }
    std::string GetString(std::string_view key, std::string_view d) override {
        Check(key, SaveKeyList::Kind::Text,
              [d](const SaveKeyList::Key& k) { return k.textDefault == d; });
        return inner.GetString(key, d);
    }
    void SetInt(std::string_view key, int v) override {
        Check(key, SaveKeyList::Kind::Int, {});
        inner.SetInt(key, v);
    }
    void SetFloat(std::string_view key, float v) override {
        Check(key, SaveKeyList::Kind::Float, {});
        inner.SetFloat(key, v);
    }
    void SetString(std::string_view key, std::string_view v) override {
        Check(key, SaveKeyList::Kind::Text, {});
        inner.SetString(key, v);
    }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    std::vector<std::string> Keys() override { return inner.Keys(); }
    std::optional<SavedValue> Peek(std::string_view key) override { return inner.Peek(key); }
    void Save() override { inner.Save(); }
    void BeginFrame() override { inner.BeginFrame(); }
    void EndFrame() override { inner.EndFrame(); }
    void Close() override { inner.Close(); }

    MemoryStore inner;
    std::set<std::string> problems;
    std::set<std::string> used;

private:
    // sameDefault: for a read, whether the listed default is the one read with.
    void Check(std::string_view key, SaveKeyList::Kind kind,
               const std::function<bool(const SaveKeyList::Key&)>& sameDefault) {
        used.emplace(key);
        const SaveKeyList::Key* listed = SavedKeys::List().Find(key);
        if (listed == nullptr) {
            problems.insert(std::string(key) + ": not in the list");
        } else if (listed->kind != kind) {
            problems.insert(std::string(key) + ": used with another kind than listed");
        } else if (sameDefault && listed->hasDefault && !sameDefault(*listed)) {
            problems.insert(std::string(key) + ": read with another default than listed");
        }
    }
};

TEST(SavedKeys, AWholeFarmCycleUsesOnlyListedKeysAndLeavesNoDefaultInTheSave) {
    KeyWatcher save;
    PlayerPrefs::Use(&save);
    StartPanel::isFirst = true;
    GuideManager::ForgetCachedStep();  // a new process on a fresh install
    {
        HeadlessOptions options;
        options.ownStore = false;
        HeadlessRunner run(options);
        const FarmConfig config =
            FarmConfig::Load(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config");
        run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
        HeadlessScriptHost host(run);
        const ScriptPlayer::Outcome played = ScriptPlayer::PlayFile(
            (fs::path(VELMORA_SOURCE_DIR) / "scripts" / "shop-cycle.play").string(), host);
        ASSERT_EQ(played.exitCode, 0) << played.error;
    }
    PlayerPrefs::Use(nullptr);

    EXPECT_TRUE(save.problems.empty()) << [&] {
        std::string all;
        for (const std::string& problem : save.problems) {
            all += problem + "\n";
        }
        return all;
    }();
    // The cycle touched the wallet, the fields, the shops, the tutorial and the settings.
    EXPECT_GT(save.used.size(), 60u);
    // What the save holds differs from a fresh farm, row by row.
    const SaveKeyList& keys = SavedKeys::List();
    for (const auto& [key, value] : save.inner.Values()) {
        // (clang 14 cannot capture a structured binding in a lambda, only a name of its own.)
        const std::string& name = key;
        const bool isDefault =
            std::visit([&](const auto& v) { return keys.IsDefault(name, v); }, value);
        EXPECT_FALSE(isDefault) << key << " holds its default";
    }
    // The sale gave back what the first farm bought: no bought flag stays behind but the
    // second farm's.
    int flags = 0;
    for (const auto& [key, value] : save.inner.Values()) {
        flags += key.starts_with("HaveGet") ? 1 : 0;
    }
    EXPECT_LE(flags, 3);
}

}  // namespace
