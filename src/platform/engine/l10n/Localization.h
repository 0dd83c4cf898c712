#pragma once

#include <string>
#include <string_view>

// The localisation lookup: the current language and the text of a key in it. Each language
// has one table shipped with the game's resources, "text/Localization/<language>.json", a JSON
// object of key to text; the keys are the game's Chinese texts as the screens are built with
// them. The language is "Chinese" unless set. A key the current table lacks reads as the key
// itself, and is logged once per language.
//
// A text with figures or names filled in is a LocalText: a key and what fills it.
//
// Tables are read on first use and kept; a new resource root (or Reset) reads them again.
// Main thread only, like everything of the engine.
class Localization {
public:
    static constexpr std::string_view kChinese = "Chinese";
    static constexpr std::string_view kEnglish = "English";

    // The current language's name: "Chinese" or "English".
    static const std::string& CurrentLanguage();
    // Switches the language; a name other than the two is refused (logged, false) and the
    // language stays. Texts already shown change when their owners refresh them.
    static bool SetLanguage(std::string_view language);
    // Whether the name is one of the languages the game ships.
    static bool IsLanguage(std::string_view language);

    // The text of `key` in the current language, or `key` itself when the table has none (the
    // view then points into the caller's key). Valid until the tables are read again.
    static std::string_view GetText(std::string_view key);
    // The same in a given language (the key itself for a language the game does not ship).
    static std::string_view GetText(std::string_view language, std::string_view key);
    // Whether the current language's table has the key; whether a language's table has it.
    static bool HasText(std::string_view key);
    static bool HasText(std::string_view language, std::string_view key);

    // The resource path of a language's table.
    static std::string TablePath(std::string_view language);

    // Back to Chinese, tables and the missing-key log forgotten (a new run, tests).
    static void Reset();
};
