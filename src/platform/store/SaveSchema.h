#pragma once

// The SQL of the save file, shared by the start-up (which checks a file against it) and the
// store (which writes through it).
struct SaveSchema {
    static constexpr int kVersion = 1;

    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
        "('int','float','text')), value)";
    static constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
    static constexpr const char* kUpsert =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    // The common write: a key that exists with the same kind. It leaves kind alone, so SQLite
    // need not check the kind constraint nor keep a statement journal for it: ~5 times cheaper
    // than the upsert, which serves new keys and changes of kind.
    static constexpr const char* kUpdate =
        "UPDATE prefs SET value = ?3 WHERE key = ?1 AND kind = ?2";
    static constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

    // Rows whose kind the game does not know (a hand-edited save, another program's rows):
    // at start they move to prefs_aside, where support can still read them, so the prefs
    // table keeps to its kind check.
    static constexpr const char* kForeignRows =
        "kind IS NULL OR kind NOT IN ('int','float','text')";
    static constexpr const char* kCreateAside =
        "CREATE TABLE IF NOT EXISTS prefs_aside(key, kind, value, set_aside TEXT)";
};
