/*
 * Finds sounds, pictures and texts by resource path below a root folder. Resolve turns a path into
 * an existing file, trying it as given and then with each extension of its kind. Lookup caches
 * that answer for sounds and pictures, while LoadText asks the added texts first and otherwise
 * goes to the disk on each call. They share one State, whose root is worked out on first use
 * unless SetRoot came before. SoundClip and Picture carry only the found path and file, not the
 * contents.
 */
#include "platform/engine/Resources.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <unordered_map>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct State {
    std::optional<fs::path> root;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::unordered_map<std::string, std::shared_ptr<const ResourceFile>> sounds;
    std::unordered_map<std::string, std::shared_ptr<const ResourceFile>> pictures;
};

State& state() {
    static State s;
    return s;
}

fs::path DefaultRoot() {
    std::error_code error;
    // The link points at the running program, so assets are sought beside it whatever the working
    // directory; that directory serves only when the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::current_path(error) / "assets";
    }
    return exe.parent_path() / "assets";
}

// A resource path stays inside the root: relative, no "..", no empty name.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused.
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> Resolve(std::string_view path, std::span<const char* const> extensions) {
    if (!SafePath(path)) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path base = Resources::Root() / fs::path(path);
    if (fs::is_regular_file(base, error)) {
        return base;
    }
    for (const char* ext : extensions) {
        fs::path candidate = base;
        // This appends to the name without a slash: "Sounds/click" becomes "Sounds/click.wav". The
        // first extension that names a file wins.
        candidate += ext;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const ResourceFile> Lookup(
    std::unordered_map<std::string, std::shared_ptr<const ResourceFile>>& cache,
    std::string_view path, std::span<const char* const> extensions) {
    std::string key(path);
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const ResourceFile> found;
    if (auto file = Resolve(path, extensions)) {
        found = std::make_shared<const ResourceFile>(ResourceFile{key, file->string()});
    }
    // A miss is cached too, as a null pointer; a file that appears later is found only after
    // SetRoot or Clear.
    cache.emplace(std::move(key), found);
    return found;
}

constexpr std::array<const char*, 4> kTextExtensions = {".txt", ".json", ".csv", ".bytes"};
constexpr std::array<const char*, 3> kSoundExtensions = {".wav", ".ogg", ".mp3"};
constexpr std::array<const char*, 3> kPictureExtensions = {".png", ".jpg", ".jpeg"};

const std::string& Empty() {
    // The path() and file() methods return references, so the empty string must outlive the call.
    static const std::string empty;
    return empty;
}

}  // namespace

const std::string& SoundClip::path() const {
    return file_ ? file_->path : Empty();
}
const std::string& SoundClip::file() const {
    return file_ ? file_->file : Empty();
}

std::string SoundClip::name() const {
    const std::string& p = path();
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

const std::string& Picture::path() const {
    return file_ ? file_->path : Empty();
}
const std::string& Picture::file() const {
    return file_ ? file_->file : Empty();
}

void Resources::SetRoot(fs::path root) {
    State& s = state();
    s.root = std::move(root);
    // Cached files and misses belong to the old root; added texts do not depend on it and stay.
    s.sounds.clear();
    s.pictures.clear();
}

const fs::path& Resources::Root() {
    State& s = state();
    if (!s.root) {
        s.root = DefaultRoot();
    }
    return *s.root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    State& s = state();
    if (auto it = s.texts.find(path); it != s.texts.end()) {
        return it->second;
    }
    auto file = Resolve(path, kTextExtensions);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt.
    return std::move(text).str();
}

SoundClip Resources::LoadSound(std::string_view path) {
    return SoundClip(Lookup(state().sounds, path, kSoundExtensions));
}

Picture Resources::LoadPicture(std::string_view path) {
    return Picture(Lookup(state().pictures, path, kPictureExtensions));
}

void Resources::AddText(std::string path, std::string text) {
    state().texts.insert_or_assign(std::move(path), std::move(text));
}

void Resources::Clear() {
    State& s = state();
    // The root stays as it is, and clips and pictures already handed out keep their ResourceFile
    // through the shared pointer.
    s.texts.clear();
    s.sounds.clear();
    s.pictures.clear();
}
