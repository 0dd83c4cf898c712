/*
 * Copies the rows of a scratch store into a new SQLite save, each under its own key and type.
 * Write turns down an occupied folder first, then resolves the path, and only then opens the
 * store. Text under a time-stamp key goes through Shifted on the way.
 */
#include "sim/KeptSave.h"

#include <charconv>
#include <variant>

#include "platform/store/MemoryStore.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/SqliteStore.h"

namespace {

// The saved keys that hold time stamps (milliseconds since the local epoch, as text).
bool IsStamp(std::string_view key) {
    // The second test is a prefix, so EndDateNPCBuffPointUnit3 counts too; LastTimeDate must match
    // whole.
    return key == "LastTimeDate" || key.starts_with("EndDateNPCBuffPointUnit");
}

std::string Shifted(const std::string& stamp, std::int64_t shiftMs) {
    std::int64_t ms = 0;
    const char* end = stamp.data() + stamp.size();
    const auto [ptr, ec] = std::from_chars(stamp.data(), end, ms);
    // The whole text must be one number that fits: "1000" shifted by 500 gives "1500", while "12x"
    // stops at the x and stays "12x".
    if (stamp.empty() || ec != std::errc() || ptr != end) {
        return stamp;  // not a stamp the game wrote: left as it is
    }
    return std::to_string(ms + shiftMs);
}

}  // namespace

bool KeptSave::FolderIsFree(const std::string& folder, std::string& error) {
    if (SaveFolder::Exists(SaveFolder::SavePath(folder))) {
        error = folder + " already holds a save (" + SaveFolder::kSaveFileName +
                "); the simulator writes only into a folder without one";
        return false;
    }
    return true;
}

bool KeptSave::Write(const MemoryStore& scratch, std::int64_t shiftMs, const std::string& folder,
                     std::string& error) {
    if (!FolderIsFree(folder, error)) {
        return false;
    }
    const SaveFolder::Resolved resolved = SaveFolder::Resolve(folder);
    if (resolved.path.empty()) {
        error = resolved.error;
        return false;
    }
    // Declared before the store so that it outlives the log callback, which refers to it; only the
    // first error is kept.
    std::string logged;
    SqliteStore::Options options;
    options.path = SaveFolder::SavePath(resolved.path);
    options.log = [&logged](StoreLog::Level level, std::string_view text) {
        if (level == StoreLog::Level::Error && logged.empty()) {
            logged = text;
        }
    };
    SqliteStore save(std::move(options));
    for (const auto& [key, value] : scratch.Values()) {
        if (const int* i = std::get_if<int>(&value)) {
            save.SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            save.SetFloat(key, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            save.SetString(key, IsStamp(key) ? Shifted(text, shiftMs) : text);
        }
    }
    save.Save();
    save.Close();
    error = save.UnsavedReason();
    // A logged error fails the write even when the store gives no reason; on success error ends up
    // empty.
    if (error.empty() && !logged.empty()) {
        error = logged;
    }
    return error.empty();
}
