/*
 * Turns planned art and sound recipes into a list of paths with their bytes, held in memory, and
 * puts such a list on disk. Generate runs two parallel passes, the first to draw and synthesise,
 * the second to encode, and then appends the files that depend on the whole set. Write works from
 * the finished bundle, so a failure while drawing or encoding leaves the folder as it was. The
 * manifest and the encoding pass build each path separately from the same sprite or sound name, so
 * a change of folder or extension has to be made in both, and in the clean-up in Write.
 */
#include "assetgen/AssetGenerator.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "assetgen/AdArt.h"
#include "assetgen/AnimalArt.h"
#include "assetgen/AppIconArt.h"
#include "assetgen/ContactSheet.h"
#include "assetgen/EffectArt.h"
#include "assetgen/IconArt.h"
#include "assetgen/JsonWriter.h"
#include "assetgen/Parallel.h"
#include "assetgen/PngWriter.h"
#include "assetgen/ScreenArt.h"
#include "assetgen/SoundBook.h"
#include "assetgen/UiArt.h"
#include "assetgen/VisitorArt.h"
#include "assetgen/WavWriter.h"
#include "assetgen/WorldArt.h"

namespace assetgen {

// Both DrawSprites and Generate plan through here, so an art class added to this list reaches
// both.
void AssetGenerator::PlanSprites(SpriteBook& book) {
    AnimalArt::AddTo(book);
    VisitorArt::AddTo(book);
    WorldArt::AddTo(book);
    IconArt::AddTo(book);
    EffectArt::AddTo(book);
    UiArt::AddTo(book);
    ScreenArt::AddTo(book);
    AdArt::AddTo(book);
}

SpriteBook AssetGenerator::DrawSprites() {
    SpriteBook book;
    PlanSprites(book);
    book.DrawAll();
    return book;
}

// Width and height are read from the images themselves, so the sprites must be drawn before this
// is called.
std::string AssetGenerator::Manifest(const SpriteBook& sprites, const std::vector<Sound>& sounds) {
    JsonWriter w;
    w.BeginObject();
    w.Key("generator");
    w.String("velmora_assetgen");
    w.Key("version");
    w.Int(1);
    w.Key("sprites");
    w.BeginArray();
    for (const Sprite& s : sprites.All()) {
        w.BeginObject();
        w.Key("name");
        w.String(s.name);
        w.Key("file");
        w.String("Sprites/" + s.name + ".png");
        w.Key("group");
        w.String(s.group);
        w.Key("width");
        w.Int(s.image.Width());
        w.Key("height");
        w.Int(s.image.Height());
        w.Key("pivot");
        w.Numbers({s.pivotX, s.pivotY});
        // Border, tiling, slot and anchors are written only for sprites that have them; a reader
        // has to take a missing key as none.
        if (s.border) {
            w.Key("border");
            w.Numbers({static_cast<double>((*s.border)[0]), static_cast<double>((*s.border)[1]),
                       static_cast<double>((*s.border)[2]), static_cast<double>((*s.border)[3])});
        }
        if (!s.tiling.empty()) {
            w.Key("tiling");
            w.String(s.tiling);
        }
        if (!s.slot.empty()) {
            w.Key("slot");
            w.String(s.slot);
        }
        if (!s.anchors.empty()) {
            w.Key("anchors");
            w.BeginObject();
            // Each anchor's name becomes a key of the object, so names must differ within one
            // sprite.
            for (const Anchor& a : s.anchors) {
                w.Key(a.name);
                w.BeginObject();
                w.Key("x");
                w.Number(a.x);
                w.Key("y");
                w.Number(a.y);
                w.Key("scale");
                w.Number(a.scale);
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("sets");
    w.BeginObject();
    // Members go into an array because their order can carry meaning, such as the frames of an
    // effect.
    for (const auto& [name, members] : sprites.Sets()) {
        w.Key(name);
        w.BeginArray();
        for (const std::string& m : members) {
            w.String(m);
        }
        w.EndArray();
    }
    w.EndObject();
    w.Key("sounds");
    w.BeginArray();
    for (const Sound& s : sounds) {
        w.BeginObject();
        w.Key("name");
        w.String(s.name);
        w.Key("file");
        w.String("Sounds/" + s.name + ".wav");
        w.Key("duration");
        w.Number(s.Duration());
        w.Key("sampleRate");
        w.Int(s.sampleRate);
        w.Key("loop");
        w.Bool(s.loop);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Text();
}

AssetGenerator::Bundle AssetGenerator::Generate(Target target) {
    Bundle b;
    // Sprites and sounds are made on the same threads; the music, the longest jobs, first.
    PlanSprites(b.sprites);
    const std::vector<Sound (*)()> soundRecipes = SoundBook::Recipes();
    // Sized before the threads start: each job then assigns its own element, and the vector does
    // not move under the others.
    b.sounds.resize(soundRecipes.size());
    // One index range covers both kinds of work. With 20 recipes, index 19 is the last sound and
    // index 23 draws planned sprite 3.
    Parallel::For(soundRecipes.size() + b.sprites.Planned(), [&](size_t i) {
        if (i < soundRecipes.size()) {
            b.sounds[i] = soundRecipes[i]();
        } else {
            b.sprites.DrawPlanned(i - soundRecipes.size());
        }
    });
    // The order matters: Collect follows the last DrawPlanned and comes before All, whose
    // positions number the file slots below.
    b.sprites.Collect();
    const std::vector<Sprite>& sprites = b.sprites.All();
    // Slots: every sprite, every sound, the contact sheet, the manifest. The small files are
    // encoded side by side; the contact sheet is large enough to be composed and compressed
    // in parallel pieces on its own afterwards.
    const size_t sheet = sprites.size() + b.sounds.size();
    const bool web = target == Target::Web;
    // Only sprites and sounds get fixed slots, so the encoding jobs can fill them in any order.
    // With 200 sprites and 30 sounds, slots 0 to 199 are pictures and 200 to 229 clips; the
    // remaining files are appended afterwards on this thread.
    b.files.resize(sheet);
    Parallel::For(sheet, [&](size_t i) {
        if (i < sprites.size()) {
            b.files[i] = {"Sprites/" + sprites[i].name + ".png",
                          web ? PngWriter::EncodeSmallest(sprites[i].image)
                              : PngWriter::Encode(sprites[i].image)};
        } else {
            const Sound& s = b.sounds[i - sprites.size()];
            b.files[i] = {"Sounds/" + s.name + ".wav", WavWriter::Encode(s.samples, s.sampleRate)};
        }
    });
    if (web) {
        for (const int size : {192, 512}) {
            b.files.push_back({"Web/icon-" + std::to_string(size) + ".png",
                               PngWriter::EncodeSmallest(AppIconArt::Make(b.sprites, size))});
        }
    } else {
        b.files.push_back({"contact_sheet.png", PngWriter::Encode(ContactSheet::Make(b.sprites))});
    }
    const std::string manifest = Manifest(b.sprites, b.sounds);
    // Write recognises the manifest by this exact path and would otherwise write it in list order.
    b.files.push_back({"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())});
    return b;
}

void AssetGenerator::Write(const Bundle& bundle, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Normalised paths of everything about to be written. They start from the same `dir` as the
    // directory entries below, so the two can be compared as text. Going through u8string has the
    // bytes read as UTF-8 whatever the platform's narrow encoding is.
    std::set<fs::path> made;
    for (const File& f : bundle.files) {
        made.insert(
            (dir / fs::path(std::u8string(f.path.begin(), f.path.end()))).lexically_normal());
    }
    // Drop pictures and clips of ours that are no longer generated (a renamed sprite).
    for (const auto& [sub, ext] : {std::pair{"Sprites", ".png"}, std::pair{"Sounds", ".wav"}}) {
        const fs::path folder = dir / sub;
        std::error_code ec;
        // On a first run the folder does not exist yet and there is nothing to clean.
        if (!fs::is_directory(folder, ec)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            // A file is removed only if it lies directly in the folder, has that folder's
            // extension and is not in the new bundle; subfolders are not entered.
            if (entry.is_regular_file() && entry.path().extension() == ext &&
                made.count(entry.path().lexically_normal()) == 0) {
                fs::remove(entry.path(), ec);
            }
        }
    }
    const File* manifest = nullptr;
    auto writeOne = [&dir](const File& f) {
        const fs::path target = dir / fs::path(std::u8string(f.path.begin(), f.path.end()));
        std::error_code ec;
        // The error code is not checked here because a folder that could not be made shows up as a
        // failed open, which the test below reports.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()),
                  static_cast<std::streamsize>(f.bytes.size()));
        // Closing flushes the buffer, so the test that follows also catches errors that appear
        // only then, such as a full disk.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + target.string());
        }
    };
    for (const File& f : bundle.files) {
        // Held back wherever it stands in the list, so callers need not put it at the end.
        if (f.path == "manifest.json") {
            manifest = &f;
            continue;
        }
        writeOne(f);
    }
    if (manifest != nullptr) {
        writeOne(*manifest);
    }
}

}  // namespace assetgen
