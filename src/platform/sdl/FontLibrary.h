#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL_ttf.h>

// The game's fonts: the text font (Chinese) and the colour-emoji font, opened by path. The
// text font is, in order: the one asked for (--font), the shipped one in the assets
// (Fonts/wqy-microhei.ttc), or what fontconfig offers for Chinese; every candidate is checked
// against the characters of the game's texts, and the choice and any missing characters are
// logged. Sized faces are opened once per pixel size and kept.
class FontLibrary {
public:
    struct Options {
        std::string overridePath;          // --font; used even if it lacks characters
        std::filesystem::path assetsRoot;  // holds Fonts/
        std::vector<std::string> texts;    // the game's texts, for the coverage check
    };
    struct Coverage {
        std::vector<char32_t> missing;  // distinct characters no font draws, in text order
        bool ok() const { return missing.empty(); }
        std::string Describe(std::size_t maxShown = 12) const;
    };

    static constexpr const char* ShippedTextFont = "Fonts/wqy-microhei.ttc";
    static constexpr const char* ShippedEmojiFont = "Fonts/NotoColorEmoji.ttf";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Chooses and opens the fonts; false (logged) when no text font can be opened at all.
    bool Open(const Options& options);

    const std::string& textFontPath() const { return textPath_; }
    const std::string& emojiFontPath() const { return emojiPath_; }
    // Where the text font came from: "--font", "assets" or "fontconfig".
    const std::string& source() const { return source_; }
    const Coverage& coverage() const { return coverage_; }

    // The text font at a pixel size (clamped to 4..512); nullptr if none is open.
    TTF_Font* Text(int pixelSize);
    // The emoji font at its bitmap strike (scale its glyphs yourself); may be nullptr.
    TTF_Font* Emoji();

    // Which characters of the texts neither font provides (fonts by path; either may be empty).
    static Coverage Check(const std::string& textFont, const std::string& emojiFont,
                          const std::vector<std::string>& texts);
    // fontconfig's file for a pattern ("sans:lang=zh-cn"), empty when it has none.
    static std::string FontconfigMatch(const std::string& pattern);

private:
    std::string textPath_;
    std::string emojiPath_;
    std::string source_;
    Coverage coverage_;
    std::map<int, TTF_Font*> sized_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
};
