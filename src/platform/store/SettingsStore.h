#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/StoreLog.h"

// The key-value settings store that holds all saved progress: integers, floats and texts by
// key, read with a default. Reads come from memory; a write changes memory at once; Save()
// makes the writes durable. Inside a frame (between BeginFrame and EndFrame, which the frame
// loop calls) every Save() of the frame is committed together when the frame ends; outside a
// frame Save() commits at once.
//
// A value read with another kind than it was written with reads as the default and is logged
// once per key. Keys are exact UTF-8 text: no case folding, trimming or normalisation.
class SettingsStore {
public:
    // Something about the save the player must be told once on screen. The screens poll
    // PendingNotice() and call DismissNotice() once they have shown it.
    struct Notice {
        enum class Kind {
            None,            // nothing to tell
            BackupRestored,  // the save was damaged or missing; an older backup was restored
            SaveReset,       // the save was damaged and no backup was usable: a fresh start
            NotSaving,       // no save can be written this session (another copy of the game
                             // holds it, or the folder cannot be written): memory only
            SavingStopped,   // saving failed during play (a full disk, a file that can no
                             // longer be written): play goes on from memory, saving is retried
            SavingResumed,   // saving works again after the player was told it did not: the
                             // progress kept in memory is in the save
        };
        Kind kind = Kind::None;
        std::string detail;  // what happened, for the log and for support; not player text
    };

    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // A saved value as it stands, with its kind: what checks from outside the game read (play
    // scripts' `expect pref`, tests), without knowing the key's kind beforehand.
    struct SavedValue {
        enum class Kind { Int, Float, Text, Unreadable };  // Unreadable: kept, does not parse
        Kind kind = Kind::Text;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;  // the value as text: "12", "0.02", "2500"
    };
    // The value under the key, or none when nothing is saved there. Reads memory only and
    // logs nothing (a Get with another kind would).
    virtual std::optional<SavedValue> Peek(std::string_view key) = 0;

    // Makes the writes so far durable (at the end of the current frame, or at once).
    virtual void Save() = 0;

    // Frame loop hooks: a frame begins; the frame's commit phase.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;

    // Commits what is pending and closes the store (on quit). Further use is in memory only.
    virtual void Close() = 0;

    // A copy of the save as it stood at the end of the last frame, written beside it as
    // <save>.<name> (replacing the last copy of that name) in the way the backups are written:
    // one to go back to before an act that cannot be undone. `name` is lower-case letters,
    // digits and "-" ("before-sale"). False (and logged) when there is no save file to copy,
    // the name is not such a name, or the copy cannot be written; a store without a file
    // keeps no copies.
    virtual bool KeepCopy(std::string_view name) {
        (void)name;
        return false;
    }

    const Notice& PendingNotice() const { return notice; }
    void DismissNotice() { notice = {}; }

    // Where the store's log lines go (the engine's logger); empty = stderr.
    void SetLogSink(StoreLog::Sink sink) { log.SetSink(std::move(sink)); }

    // A saved value the reader cannot use as it stands (a hand-edited or damaged save):
    // logged the first time per key, with what was found and what it reads as instead.
    void ReportOddValue(std::string_view key, std::string_view found, std::string_view readsAs);

protected:
    static SavedValue IntValue(int value) {
        return {SavedValue::Kind::Int, value, 0.0f, std::to_string(value)};
    }
    static SavedValue FloatValue(float value) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value);  // shortest
        return {SavedValue::Kind::Float, 0, value, std::string(text, written.ptr)};
    }
    static SavedValue TextValue(std::string value, bool readable = true) {
        return {readable ? SavedValue::Kind::Text : SavedValue::Kind::Unreadable, 0, 0.0f,
                std::move(value)};
    }

    StoreLog log;
    Notice notice;

private:
    std::set<std::string, std::less<>> oddValuesReported;
};
