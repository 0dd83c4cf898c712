/*
 * Generates the whole asset bundle once in memory and checks it against its own manifest, so the
 * picture and sound tests need no files on disk. The suite set-up indexes the bundle's files by
 * path and parses the manifest; tests then go from a manifest entry to its bytes, decode them with
 * AssetReader and compare the result with what the entry claims. The bundle, manifest and index
 * are static and shared, so a test must only read them. The last two tests cover the generator
 * itself: one runs it again and compares bytes, the other writes the shared bundle to a scratch
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assetgen/AssetGenerator.h"
#include "assetgen/AssetReader.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// One full generation, shared by the tests of this file.
class AssetBundle : public ::testing::Test {
protected:
    // Runs once before the first test, and the order matters: the index points into the bundle's
    // own byte vectors, and the manifest is found through the index. Changing bundle->files
    // afterwards could leave those pointers dangling.
    static void SetUpTestSuite() {
        bundle = new AssetGenerator::Bundle(AssetGenerator::Generate());
        for (const AssetGenerator::File& f : bundle->files) {
            files[f.path] = &f.bytes;
        }
        const auto& m = *files.at("manifest.json");
        manifest = new nlohmann::json(nlohmann::json::parse(m.begin(), m.end()));
    }
    // The index owns no bytes, so clearing it after the bundle is gone frees only its keys and
    // pointers and never touches the deleted data.
    static void TearDownTestSuite() {
        delete manifest;
        delete bundle;
        files.clear();
    }

    // Throws on an unknown path because a function returning a reference has nothing to hand back;
    // GoogleTest turns the exception into a failure of the running test. A manifest entry without
    // its file is therefore caught here.
    static const std::vector<uint8_t>& FileOf(const std::string& path) {
        auto it = files.find(path);
        if (it == files.end()) {
            throw std::runtime_error("no file " + path);
        }
        return *it->second;
    }
    // A linear search by name. The pointer leads into the shared manifest and stays valid until
    // the suite is torn down; an unknown name gives nullptr, which the tests use to check that a
    // name exists.
    static const nlohmann::json* SpriteEntry(const std::string& name) {
        for (const auto& s : (*manifest)["sprites"]) {
            if (s["name"] == name) {
                return &s;
            }
        }
        return nullptr;
    }

    static AssetGenerator::Bundle* bundle;
    static nlohmann::json* manifest;
    // Keyed by the path inside the bundle, the same form as an entry's "file" value. The vectors
    // belong to the bundle.
    static std::map<std::string, const std::vector<uint8_t>*> files;
};

AssetGenerator::Bundle* AssetBundle::bundle = nullptr;
nlohmann::json* AssetBundle::manifest = nullptr;
std::map<std::string, const std::vector<uint8_t>*> AssetBundle::files;

TEST_F(AssetBundle, ManifestListsEverySpriteWithAFileOfItsSize) {
    const auto& sprites = (*manifest)["sprites"];
    ASSERT_EQ(sprites.size(), bundle->sprites.All().size());
    std::set<std::string> names;
    for (const auto& s : sprites) {
        const std::string name = s["name"];
        SCOPED_TRACE(name);
        // insert() reports false in second when the name is already there, so a duplicate fails
        // even if the total count happens to match.
        EXPECT_TRUE(names.insert(name).second) << "listed twice";
        EXPECT_EQ(s["file"], "Sprites/" + name + ".png");
        const AssetReader::Png png = AssetReader::DecodePng(FileOf(s["file"]));
        const int w = s["width"];
        const int h = s["height"];
        EXPECT_EQ(png.width, w);
        EXPECT_EQ(png.height, h);
        // The pivot is a fraction of the picture, from 0 to 1, while the anchors below are in
        // pixels and may lie on the far edge, at exactly w or h.
        for (double v : s["pivot"]) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
        if (s.contains("border")) {
            const std::vector<int> b = s["border"];
            ASSERT_EQ(b.size(), 4u);
            // Strictly less, so at least one column is left to stretch: insets of 24 and 24 fail
            // in a picture 48 wide and pass in one 49 wide.
            EXPECT_LT(b[0] + b[2], w) << "left and right insets leave a middle";
            EXPECT_TRUE(b[1] + b[3] < h || (b[1] == 0 && b[3] == 0));
        }
        if (s.contains("anchors")) {
            for (const auto& [anchor, a] : s["anchors"].items()) {
                EXPECT_GE(a["x"].get<double>(), 0) << anchor;
                EXPECT_LE(a["x"].get<double>(), w) << anchor;
                EXPECT_GE(a["y"].get<double>(), 0) << anchor;
                EXPECT_LE(a["y"].get<double>(), h) << anchor;
                EXPECT_GT(a["scale"].get<double>(), 0) << anchor;
            }
        }
    }
    // Nothing on disk that the manifest does not name (besides the manifest and the sheet).
    size_t pictures = 0;
    for (const auto& [path, bytes] : files) {
        // rfind with position 0 is a prefix test. Names are unique and each entry's file was found
        // above, so equal counts mean that no picture is left unlisted.
        pictures += path.rfind("Sprites/", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pictures, sprites.size());
}

TEST_F(AssetBundle, DrawingsStayInsideTheirCanvasAndAreVisible) {
    for (const auto& s : (*manifest)["sprites"]) {
        const std::string name = s["name"];
        if (s.contains("tiling") || s["group"] == "screen") {
            continue;  // tiles and full-screen pictures fill their canvas on purpose
        }
        SCOPED_TRACE(name);
        const AssetReader::Png png = AssetReader::DecodePng(FileOf(s["file"]));
        const int w = png.width;
        const int h = png.height;
        auto alpha = [&](int x, int y) {
            // Four bytes a pixel, row by row, with alpha last: in a picture 10 wide, pixel (2, 1)
            // has its alpha at (1 * 10 + 2) * 4 + 3 = 51.
            return png.rgba[static_cast<size_t>((y * w + x) * 4 + 3)];
        };
        int edge = 0;
        int most = 0;
        for (int x = 0; x < w; ++x) {
            // edge collects the strongest alpha on the border, here from the top and bottom rows
            // and below from the left and right columns; most covers the whole picture.
            edge =
                std::max({edge, static_cast<int>(alpha(x, 0)), static_cast<int>(alpha(x, h - 1))});
        }
        for (int y = 0; y < h; ++y) {
            edge =
                std::max({edge, static_cast<int>(alpha(0, y)), static_cast<int>(alpha(w - 1, y))});
            for (int x = 0; x < w; ++x) {
                most = std::max(most, static_cast<int>(alpha(x, y)));
            }
        }
        // A faint shadow may reach the edge; a cut-off outline may not. (The last smoke
        // frame is faded to 40 %.)
        EXPECT_LE(edge, 26);
        // An opaque pixel faded to 40 % has alpha 102, so 96 lets the faded smoke frame through
        // but not a nearly invisible drawing. The edge limit of 26 is about a tenth of full alpha.
        EXPECT_GE(most, 96);
    }
}

TEST_F(AssetBundle, TheSetsTheGameIndexesAreCompleteAndPartsFitEveryFigure) {
    const auto& sets = (*manifest)["sets"];
    const std::map<std::string, size_t> sizes = {
        {"animals", 9},        {"animals_happy", 9}, {"visitor_dog", 3}, {"visitor_frog", 3},
        {"visitor_monkey", 3}, {"hats", 3},          {"weapons", 3},     {"accessories", 3},
        {"buff_icons", 6},     {"fx_smoke", 4},      {"fx_rainbow", 3},
    };
    for (const auto& [set, size] : sizes) {
        // Must stop the test: sets is const here, and indexing a const json object with a missing
        // key is undefined.
        ASSERT_TRUE(sets.contains(set)) << set;
        EXPECT_EQ(sets[set].size(), size) << set;
    }
    // The other direction: members of all sets, including sets not in the table above, must
    // resolve to a listed sprite.
    for (const auto& [set, members] : sets.items()) {
        for (const std::string m : members) {
            EXPECT_NE(SpriteEntry(m), nullptr) << set << " names missing sprite " << m;
        }
    }
    for (const char* name : {"ground_grass",
                             "field_plot",
                             "field_sign",
                             "fence",
                             "balloon",
                             "gift_box",
                             "shop",
                             "buff_post",
                             "buff_ring",
                             "tree_round",
                             "bush",
                             "icon_coin",
                             "icon_seed",
                             "icon_lock",
                             "icon_tick",
                             "red_dot",
                             "fx_talk",
                             "ui_panel",
                             "ui_button_green",
                             "ui_button_orange",
                             "ui_button_blue",
                             "ui_button_grey",
                             "ui_bar_bg",
                             "ui_bar_fill",
                             "ui_trail_dot",
                             "start_background",
                             "start_backdrop",
                             "title_banner"}) {
        EXPECT_NE(SpriteEntry(name), nullptr) << name;
    }
    // Every hat, weapon and accessory attaches to an anchor that every figure has.
    for (const char* set : {"hats", "weapons", "accessories"}) {
        for (const std::string part : sets[set]) {
            const nlohmann::json* p = SpriteEntry(part);
            // Asserted because p is dereferenced next.
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->contains("slot")) << part;
            for (const char* figure : {"visitor_dog", "visitor_frog", "visitor_monkey"}) {
                for (const std::string skin : sets[figure]) {
                    // The part's slot value is itself the key looked up among the figure's
                    // anchors, so renaming a slot or an anchor on one side alone fails here.
                    EXPECT_TRUE((*SpriteEntry(skin))["anchors"].contains((*p)["slot"]))
                        << part << " on " << skin;
                }
            }
        }
    }
    EXPECT_TRUE((*SpriteEntry("buff_post"))["anchors"].contains("stand"));
}

TEST_F(AssetBundle, SoundsAreTheGamesClipsCleanAndUnclipped) {
    // Compared as a whole at the end, so a missing clip and an extra one both fail.
    const std::set<std::string> expected = {"按钮", "金币",     "购买完物品", "地块升级",
                                            "跳桩", "跳桩完成", "BGM_Normal", "BGM_Party"};
    std::set<std::string> names;
    for (const auto& s : (*manifest)["sounds"]) {
        const std::string name = s["name"];
        names.insert(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(s["file"], "Sounds/" + name + ".wav");
        const AssetReader::Wav wav = AssetReader::DecodeWav(FileOf(s["file"]));
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.bitsPerSample, 16);
        // One channel, so samples divided by rate is the length in seconds: 22050 samples last 0.5
        // s.
        const double duration = static_cast<double>(wav.samples.size()) / 44100.0;
        EXPECT_NEAR(duration, s["duration"].get<double>(), 1e-3);
        int peak = 0;
        int step = 0;
        for (size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
            if (i > 0) {
                // The largest jump between neighbouring samples, which the loop check uses as its
                // limit. The subtraction is done in int, so opposite extremes do not overflow.
                step = std::max(step, std::abs(wav.samples[i] - wav.samples[i - 1]));
            }
        }
        EXPECT_LT(peak, 32767 * 0.9) << "headroom, no clipping";
        EXPECT_GT(peak, 32767 * 0.3) << "audible";
        const int first = wav.samples.front();
        const int last = wav.samples.back();
        if (s["loop"].get<bool>()) {
            // The end runs into the start as smoothly as any two neighbouring samples.
            EXPECT_LE(std::abs(last - first), step);
            EXPECT_GE(duration, name == "BGM_Normal" ? 16.0 : 12.0);
            EXPECT_LE(duration, name == "BGM_Normal" ? 24.0 : 16.0);
        } else {
            EXPECT_LE(std::abs(first), 64) << "starts without a click";
            EXPECT_LE(std::abs(last), 64) << "ends without a click";
            EXPECT_LE(duration, 2.0);
        }
    }
    EXPECT_EQ(names, expected);
}

TEST_F(AssetBundle, GeneratingAgainGivesIdenticalBytes) {
    const AssetGenerator::Bundle again = AssetGenerator::Generate();
    ASSERT_EQ(again.files.size(), bundle->files.size());
    for (size_t i = 0; i < again.files.size(); ++i) {
        // Compared by index, so the order of the files must repeat too; the size assertion above
        // keeps the index in range.
        EXPECT_EQ(again.files[i].path, bundle->files[i].path);
        // A plain == inside EXPECT_TRUE makes a failure print the path instead of two whole byte
        // vectors.
        EXPECT_TRUE(again.files[i].bytes == bundle->files[i].bytes) << again.files[i].path;
    }
}

TEST_F(AssetBundle, WritingReplacesStaleGeneratedFilesAndKeepsEverythingElse) {
    const fs::path dir = fs::path(VELMORA_TEST_BINARY_DIR) / "assetgen_write";
    // A failed assertion leaves the test before the clean-up at its end, so leftovers of an
    // earlier run are removed first.
    fs::remove_all(dir);
    fs::create_directories(dir / "Sprites");
    fs::create_directories(dir / "Sounds");
    // Two files of generated kinds that the bundle does not contain, then two that must survive:
    // another file type in a generated folder, and a file outside those folders.
    std::ofstream(dir / "Sprites" / "renamed_long_ago.png") << "old";
    std::ofstream(dir / "Sounds" / "gone.wav") << "old";
    std::ofstream(dir / "Sprites" / "notes.txt") << "keep";
    std::ofstream(dir / "config.txt") << "keep";

    AssetGenerator::Write(*bundle, dir);

    EXPECT_FALSE(fs::exists(dir / "Sprites" / "renamed_long_ago.png"));
    EXPECT_FALSE(fs::exists(dir / "Sounds" / "gone.wav"));
    EXPECT_TRUE(fs::exists(dir / "Sprites" / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "config.txt"));
    for (const AssetGenerator::File& f : bundle->files) {
        // Bundle paths are UTF-8. Going through u8string makes the filesystem library read them so
        // on any platform; a plain string would be taken in the native narrow encoding, which
        // could garble the Chinese sound names.
        const fs::path p = dir / fs::path(std::u8string(f.path.begin(), f.path.end()));
        ASSERT_TRUE(fs::exists(p)) << f.path;
        EXPECT_EQ(fs::file_size(p), f.bytes.size()) << f.path;
    }
    EXPECT_TRUE(fs::exists(dir / fs::path(u8"Sounds/按钮.wav")));

    // A folder that cannot be made is an error, not a silent success.
    std::ofstream(dir / "blocker") << "a file where a folder should go";
    // blocker is a regular file, so no folder can be created beneath it.
    EXPECT_THROW(AssetGenerator::Write(*bundle, dir / "blocker" / "assets"), std::runtime_error);
    fs::remove_all(dir);
}

}  // namespace
