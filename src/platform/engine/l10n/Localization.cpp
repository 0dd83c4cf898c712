/*
 * Finds texts by language and key in JSON tables that are loaded when first needed and then kept.
 * All calls share one state: the current language, the loaded tables, the root they came from and
 * the misses already logged. Each table lookup first compares the resource root, and a changed
 * root drops all tables, which ends the life of the views handed out from them.
 */
#include "platform/engine/l10n/Localization.h"

#include <filesystem>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// The transparent hash, together with equal_to<>, lets a string_view be looked up without building
// a string for each call.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

using Table = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

struct State {
    std::string language{Localization::kChinese};
    // The tables read so far, by language, and the resource root they were read from.
    std::unordered_map<std::string, Table> tables;
    // None until the first lookup, and again after Reset.
    std::optional<std::filesystem::path> root;
    // Keys already reported missing, as language + '\n' + key.
    std::set<std::string, std::less<>> reported;
};

State& state() {
    // Built on first use, so it does not depend on the order in which other static objects are
    // initialised.
    static State s;
    return s;
}

Table ReadTable(std::string_view language) {
    Table table;
    const std::string path = Localization::TablePath(language);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("l10n", "no text table " + path + ": keys are shown as they are");
        return table;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, tested below.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("l10n", path + " is not a JSON object of texts: keys are shown as they are");
        return table;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // One bad entry costs only itself; the rest of the table still loads.
        if (it.value().is_string()) {
            table.emplace(it.key(), it.value().get<std::string>());
        } else {
            Log::Error("l10n", path + ": the text of \"" + it.key() + "\" is not a string");
        }
    }
    return table;
}

const Table& TableOf(std::string_view language) {
    State& s = state();
    const std::filesystem::path& root = Resources::Root();
    if (!s.root || *s.root != root) {
        s.tables.clear();
        s.root = root;
    }
    auto it = s.tables.find(std::string(language));
    if (it == s.tables.end()) {
        // A failed read is stored as an empty table, so the file is not tried again, nor its error
        // repeated, until the root changes or Reset is called. References to a table survive the
        // adding of others, because the map does not move its elements.
        it = s.tables.emplace(std::string(language), ReadTable(language)).first;
    }
    return it->second;
}

const Table& CurrentTable() {
    return TableOf(state().language);
}

}  // namespace

const std::string& Localization::CurrentLanguage() {
    return state().language;
}

bool Localization::IsLanguage(std::string_view language) {
    return language == kChinese || language == kEnglish;
}

bool Localization::SetLanguage(std::string_view language) {
    if (!IsLanguage(language)) {
        Log::Error("l10n",
                   "unknown language \"" + std::string(language) + "\"; still " + state().language);
        return false;
    }
    // The new table is not read here but at the first lookup in it.
    state().language = std::string(language);
    return true;
}

std::string_view Localization::GetText(std::string_view key) {
    return GetText(state().language, key);
}

std::string_view Localization::GetText(std::string_view language, std::string_view key) {
    // Refused before TableOf, so an unknown name causes no file lookup and leaves no empty table
    // behind.
    if (!IsLanguage(language)) {
        return key;
    }
    const Table& table = TableOf(language);
    if (auto it = table.find(key); it != table.end()) {
        return it->second;
    }
    // An empty key is returned without a log line.
    if (!key.empty()) {
        State& s = state();
        std::string entry(language);
        entry += '\n';
        entry += key;
        // insert reports whether the entry is new, so a text drawn every frame logs its miss once.
        // The list outlives a change of root; only Reset clears it.
        if (s.reported.insert(std::move(entry)).second) {
            Log::Error("l10n",
                       "no " + std::string(language) + " text for \"" + std::string(key) + "\"");
        }
    }
    return key;
}

// Unlike GetText, a missing key is not logged here, so this suits asking first.
bool Localization::HasText(std::string_view key) {
    const Table& table = CurrentTable();
    return table.find(key) != table.end();
}

bool Localization::HasText(std::string_view language, std::string_view key) {
    if (!IsLanguage(language)) {
        return false;
    }
    const Table& table = TableOf(language);
    return table.find(key) != table.end();
}

std::string Localization::TablePath(std::string_view language) {
    // No extension is given, as the resource lookup works without one.
    return "text/Localization/" + std::string(language);
}

void Localization::Reset() {
    State& s = state();
    s.language = std::string(kChinese);
    s.tables.clear();
    s.root.reset();
    s.reported.clear();
}
