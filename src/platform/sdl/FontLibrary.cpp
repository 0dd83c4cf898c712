/*
 * Picks a text font and an emoji font by path, then hands out opened SDL_ttf faces on demand. Open
 * settles the emoji path first, because Check counts a character as drawn when either font has it,
 * and then scores the text candidates in order of preference. It leaves behind paths and a
 * coverage result, not open faces: Text and Emoji open those from the stored paths when asked, so
 * Open has to run before them. The faces stay owned by the library, whose destructor closes them.
 */
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <set>

#include "platform/engine/Log.h"
#include "platform/sdl/Utf8.h"

namespace {

// The size coverage is checked at; glyph presence does not depend on it.
constexpr int CheckSize = 16;
// Noto Color Emoji has one bitmap strike; asking for it avoids a rescale inside FreeType.
constexpr int EmojiStrike = 109;

std::string ToUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits: U+6309 gives E6 8C 89.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool Readable(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing or inaccessible path come back as false instead of
    // throwing. A true result says nothing about the content, which is why Open still probes the
    // file with SDL_ttf.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FontLibrary::Coverage::Describe(std::size_t maxShown) const {
    if (missing.empty())
        return "covers every character";
    std::string out = "lacks " + std::to_string(missing.size()) + " characters: ";
    // The limit counts characters, not bytes, while the number in front is the full total: 15
    // missing with a limit of 12 gives "lacks 15 characters: ", twelve of them, then "...".
    for (std::size_t i = 0; i < missing.size() && i < maxShown; ++i) {
        out += ToUtf8(missing[i]);
    }
    if (missing.size() > maxShown)
        out += "...";
    return out;
}

FontLibrary::~FontLibrary() {
    // Pointers handed out by Text and Emoji dangle after this.
    for (auto& [size, font] : sized_)
        TTF_CloseFont(font);
    if (emoji_ != nullptr)
        TTF_CloseFont(emoji_);
}

FontLibrary::Coverage FontLibrary::Check(const std::string& textFont, const std::string& emojiFont,
                                         const std::vector<std::string>& texts) {
    Coverage result;
    TTF_Font* text = textFont.empty() ? nullptr : TTF_OpenFont(textFont.c_str(), CheckSize);
    TTF_Font* emoji = emojiFont.empty() ? nullptr : TTF_OpenFont(emojiFont.c_str(), EmojiStrike);
    std::set<char32_t> seen;
    for (const std::string& s : texts) {
        // No increment here: Utf8::Next moves pos past the character it returns.
        for (std::size_t pos = 0; pos < s.size();) {
            const char32_t c = Utf8::Next(s, pos);
            // Line breaks and other controls are layout, not glyphs.
            if (c < 0x20 || c == 0x7F || c == 0xFE0F || c == 0x200D || !seen.insert(c).second) {
                // U+FE0F and U+200D only select or join emoji forms, so a font without them is not
                // at fault. The insert is tested last, so skipped characters stay out of the set
                // and a repeated one is looked up and reported once.
                continue;
            }
            const bool drawn = (text != nullptr && TTF_GlyphIsProvided32(text, c) != 0) ||
                               (emoji != nullptr && TTF_GlyphIsProvided32(emoji, c) != 0);
            if (!drawn)
                result.missing.push_back(c);
        }
    }
    if (text != nullptr)
        TTF_CloseFont(text);
    if (emoji != nullptr)
        TTF_CloseFont(emoji);
    return result;
}

std::string FontLibrary::FontconfigMatch(const std::string& pattern) {
    std::string file;
    if (FcInit() == FcFalse)
        return file;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr)
        return file;
    // Fontconfig wants both substitutions, the configured rules and then the defaults, before
    // matching.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // This gives the closest font, not necessarily one that meets the pattern, so a text font
    // found this way still goes through Check.
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The string belongs to the match pattern, so it is copied before that is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

bool FontLibrary::Open(const Options& options) {
    const std::string shippedEmoji = (options.assetsRoot / ShippedEmojiFont).string();
    emojiPath_ = Readable(shippedEmoji) ? shippedEmoji : FontconfigMatch("emoji:color=true");
    // Fontconfig may have returned nothing usable; from here on an empty path means "no emoji
    // font", which Check, Emoji and the log line rely on.
    if (!Readable(emojiPath_))
        emojiPath_.clear();

    struct Candidate {
        std::string path;
        std::string source;
    };
    // The order is the preference, since the loop below keeps the earlier candidate on a tie.
    std::vector<Candidate> candidates;
    // A --font that cannot be used falls back to the shipped font: never a screen without text.
    if (!options.overridePath.empty()) {
        candidates.push_back({options.overridePath, "--font"});
    }
    candidates.push_back({(options.assetsRoot / ShippedTextFont).string(), "assets"});
    candidates.push_back({FontconfigMatch("sans:lang=zh-cn"), "fontconfig"});

    bool chosen = false;
    Coverage best;
    for (const Candidate& c : candidates) {
        if (!Readable(c.path)) {
            if (c.source == "--font") {
                Log::Error("fonts", "--font " + c.path +
                                        " is not a readable file: using the game's own font");
            }
            continue;
        }
        TTF_Font* probe = TTF_OpenFont(c.path.c_str(), CheckSize);
        if (probe == nullptr) {
            Log::Error("fonts", c.path + " is not a font SDL_ttf can open (" + TTF_GetError() +
                                    (c.source == "--font" ? "): using the game's own font" : ")"));
            continue;
        }
        // The probe only proves that the file opens; Check opens it again by path.
        TTF_CloseFont(probe);
        Coverage coverage = Check(c.path, emojiPath_, options.texts);
        // A font asked for is used as it is; otherwise the first that draws every character
        // wins, else the one that misses the fewest.
        if (!chosen || coverage.missing.size() < best.missing.size()) {
            // Only strictly fewer missing characters replace an earlier choice: if the shipped
            // font lacks 3 and fontconfig's also 3, the shipped one stays; with 2, fontconfig's
            // takes over.
            textPath_ = c.path;
            source_ = c.source;
            best = coverage;
            chosen = true;
        }
        if (coverage.ok() || c.source == "--font")
            break;
    }
    if (!chosen) {
        Log::Error("fonts", "no usable text font (looked for --font, the assets' " +
                                std::string(ShippedTextFont) +
                                " and fontconfig): texts are not drawn");
        return false;
    }
    coverage_ = std::move(best);
    Log::Info("fonts", "text font " + textPath_ + " (from " + source_ + ")" +
                           (emojiPath_.empty() ? ", no emoji font" : ", emoji font " + emojiPath_));
    if (!coverage_.ok()) {
        Log::Error("fonts", "the text font " + coverage_.Describe() + " of the game's texts");
    }
    return true;
}

TTF_Font* FontLibrary::Text(int pixelSize) {
    if (textPath_.empty())
        return nullptr;
    // Clamping comes before the lookup, so sizes 1 and 4 share one face.
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (auto it = sized_.find(pixelSize); it != sized_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(textPath_.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("fonts", "cannot open " + textPath_ + ": " + TTF_GetError());
        // A failure is not stored, so the next call for this size tries and logs again.
        return nullptr;
    }
    sized_.emplace(pixelSize, font);
    return font;
}

TTF_Font* FontLibrary::Emoji() {
    if (!emojiTried_) {
        // Set before the attempt, so a font that fails to open is not tried again on every call.
        emojiTried_ = true;
        if (!emojiPath_.empty())
            emoji_ = TTF_OpenFont(emojiPath_.c_str(), EmojiStrike);
    }
    return emoji_;
}
