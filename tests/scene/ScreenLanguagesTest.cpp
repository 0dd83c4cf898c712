// Every screen a player meets (PlayerScreenStates), in both languages, as drawn: every text shown
// has its entry in both tables (a lookup that misses names its key and the screen), no Chinese
// character is drawn while the language is English and no English word while it is Chinese
// (figures, marks and the names of things aside), also when the language is switched with the
// screen up; and every text fits its box, in English as in Chinese, at every phone shape.
//
// With VELMORA_SCREENSHOT_DIR naming a folder (scripts/screenshots), every screen is saved in
// Chinese beside English (languages-<screen>.png, half size) and all of them on one contact
// sheet (languages-contact-sheet.png).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "PlayerScreenStates.h"
#include "assetgen/PngWriter.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "ui/GameCanvas.h"
#include "ui/SettingsPanel.h"

namespace {

// How the screen comes to its language: started in it (the player chose it before), or
// switched to it in the settings with the screen already built and up.
enum class Way { Chinese, English, SwitchedToEnglish, SwitchedToChinese };

const char* NameOf(Way way) {
    switch (way) {
        case Way::Chinese:
            return "Chinese";
        case Way::English:
            return "English";
        case Way::SwitchedToEnglish:
            return "SwitchedToEnglish";
        case Way::SwitchedToChinese:
            return "SwitchedToChinese";
    }
    return "";
}

bool EndsInEnglish(Way way) {
    return way == Way::English || way == Way::SwitchedToEnglish;
}

// The code points of a UTF-8 text (a malformed byte reads as itself).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t c = n == 1 ? lead : lead & (0x3Fu >> (n - 1));
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out.push_back(c);
        i += n;
    }
    return out;
}

// Chinese characters and the full-width punctuation that goes with them.
bool IsChinese(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xF900 && c <= 0xFAFF);
}

// An English word in a Chinese text: two letters or more, not the mark of an amount (1.23aa)
// and not the name of a thing that has no Chinese one.
std::string EnglishWordIn(std::string_view text) {
    static const std::vector<std::string_view> kNames = {"HTTPS", "FPS", "CPU", "ms"};
    for (std::size_t i = 0; i < text.size();) {
        const auto letter = [&](std::size_t at) {
            return at < text.size() &&
                   ((text[at] >= 'a' && text[at] <= 'z') || (text[at] >= 'A' && text[at] <= 'Z'));
        };
        if (!letter(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (letter(end)) {
            ++end;
        }
        const std::string_view word = text.substr(i, end - i);
        const bool mark =
            i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.');
        bool named = false;
        for (std::string_view name : kNames) {
            named = named || word == name;
        }
        if (word.size() >= 2 && !mark && !named) {
            return std::string(word);
        }
        i = end;
    }
    return {};
}

std::string Drawn(const Text& text) {
    std::string out;
    for (const TextRun& run : text.runs()) {
        out += run.text;
    }
    return out;
}

// A picture in memory, ARGB8888 row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Every `factor` x `factor` block of the drawing as one pixel, its average.
Picture Shrunk(const Picture& from, int factor) {
    Picture out{from.width / factor, from.height / factor, {}};
    out.argb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t sum[4] = {};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint32_t p =
                        from.argb[static_cast<std::size_t>(y * factor + dy) * from.width +
                                  static_cast<std::size_t>(x * factor + dx)];
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (p >> (8 * c)) & 0xFFu;
                    }
                }
            }
            std::uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                p |= (sum[c] / static_cast<std::uint32_t>(factor * factor)) << (8 * c);
            }
            out.argb[static_cast<std::size_t>(y) * out.width + static_cast<std::size_t>(x)] = p;
        }
    }
    return out;
}

// pictures side by side, `gap` pixels of white between them, `columns` a row.
Picture Sheet(const std::vector<const Picture*>& pictures, int columns, int gap) {
    Picture out;
    if (pictures.empty()) {
        return out;
    }
    const int w = pictures.front()->width, h = pictures.front()->height;
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    const int cols = std::min(columns, count);
    out.width = cols * w + (cols + 1) * gap;
    out.height = rows * h + (rows + 1) * gap;
    out.argb.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                    0xFFFFFFFFu);
    for (int i = 0; i < count; ++i) {
        const Picture& p = *pictures[static_cast<std::size_t>(i)];
        const int left = gap + (i % columns) * (w + gap), top = gap + (i / columns) * (h + gap);
        for (int y = 0; y < std::min(h, p.height); ++y) {
            for (int x = 0; x < std::min(w, p.width); ++x) {
                out.argb[static_cast<std::size_t>(top + y) * out.width +
                         static_cast<std::size_t>(left + x)] =
                    p.argb[static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x)];
            }
        }
    }
    return out;
}

void Save(const Picture& picture, const std::filesystem::path& path) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.argb.size() * 4);
    for (std::uint32_t p : picture.argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(0xFF);
    }
    const std::vector<std::uint8_t> png =
        assetgen::PngWriter::Encode(picture.width, picture.height, rgba);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

// The screens in Chinese and in English as the runs draw them, kept until both languages of a
// screen are there (pair saved) and until the end of the tests (the sheet saved).
class LanguageSheet : public ::testing::Environment {
public:
    static std::optional<std::filesystem::path> Folder() {
        const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR");
        if (dir == nullptr || *dir == '\0') {
            return std::nullopt;
        }
        return std::filesystem::path(dir);
    }

    static void Add(std::size_t state, bool english, const OffscreenRenderer& drawing) {
        const std::optional<std::filesystem::path> folder = Folder();
        if (!folder) {
            return;
        }
        const Picture full{drawing.width(), drawing.height(), drawing.Pixels()};
        std::array<std::optional<Picture>, 2>& pair = shots()[state];
        pair[english ? 1 : 0] = Shrunk(full, 2);
        if (pair[0] && pair[1]) {
            Save(Sheet({&*pair[0], &*pair[1]}, 2, 8),
                 *folder / ("languages-" + std::string(PlayerScreenStates()[state].name) + ".png"));
        }
    }

    void TearDown() override {
        const std::optional<std::filesystem::path> folder = Folder();
        if (!folder || shots().empty()) {
            return;
        }
        std::vector<Picture> small;
        small.reserve(shots().size() * 2);
        for (const auto& [state, pair] : shots()) {
            for (const std::optional<Picture>& shot : pair) {
                if (shot) {
                    small.push_back(Shrunk(*shot, 2));
                }
            }
        }
        std::vector<const Picture*> all;
        for (const Picture& p : small) {
            all.push_back(&p);
        }
        Save(Sheet(all, 8, 6), *folder / "languages-contact-sheet.png");
    }

private:
    static std::map<std::size_t, std::array<std::optional<Picture>, 2>>& shots() {
        static std::map<std::size_t, std::array<std::optional<Picture>, 2>> s;
        return s;
    }
};

const ::testing::Environment* const kLanguageSheet =
    ::testing::AddGlobalTestEnvironment(new LanguageSheet);

// The state reached in the language `way` leads to, drawn at `width` x `height`.
class ScreenStateInLanguage {
public:
    ScreenStateInLanguage(const ScreenState& state, Way way, int width, int height)
        : play(width, height) {
        Localization::Reset();
        const bool startEnglish = way == Way::English || way == Way::SwitchedToChinese;
        play.ChooseLanguage(startEnglish ? "English" : "Chinese");
        state.reach(play);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        if (way == Way::SwitchedToEnglish || way == Way::SwitchedToChinese) {
            // What the settings' language button does, with this screen up.
            GameCanvas::Instance()->settingsPanel->LanguageButton();
            play.run.RunFrames(2);
        }
        renderer =
            std::make_unique<OffscreenRenderer>(OffscreenRenderer::Options{width, height, {}, {}});
        renderer->DrawScene();
        reached = true;
    }
    ~ScreenStateInLanguage() {
        renderer.reset();
        Localization::Reset();
        SettingsPanel::languageFromCommandLine = false;
    }

    ScreenStatePlay play;
    std::unique_ptr<OffscreenRenderer> renderer;
    bool reached = false;
};

std::string CaseName(std::string name) {
    for (char& c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            c = '_';
        }
    }
    return name;
}

// One test a screen state (and, for the fitting, a language): the runs of the ways and shapes
// in one process each, the failures named by their trace.
std::vector<std::size_t> StateIndices() {
    std::vector<std::size_t> indices(PlayerScreenStates().size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = i;
    }
    return indices;
}

void CheckTheLanguage(const ScreenState& state, std::size_t index, Way way) {
    SCOPED_TRACE(std::string("screen ") + state.name + ", " + NameOf(way));
    ScreenStateInLanguage screen(state, way, 1080, 1920);
    ASSERT_TRUE(screen.reached);
    const bool english = EndsInEnglish(way);
    ASSERT_EQ(Localization::CurrentLanguage(), english ? "English" : "Chinese");

    // Every lookup of the run found its text, in whichever language it was made.
    for (const LogLine& line : screen.play.run.log().Lines()) {
        if (line.tag == "l10n") {
            ADD_FAILURE() << "a text without its entry on screen " << state.name << ": "
                          << line.message;
        }
    }
    int texts = 0;
    for (const OffscreenRenderer::DrawnText& t : screen.renderer->DrawnTexts()) {
        const auto* text = static_cast<const Text*>(t.source);
        if (text == nullptr) {
            continue;
        }
        const std::string shown = Drawn(*text);
        if (shown.empty()) {
            continue;
        }
        ++texts;
        const std::string where = std::string(state.name) + ": " +
                                  UIQuery::PathOf(text->gameObject()) + " '" + shown + "'";
        if (english) {
            bool chinese = false;
            for (char32_t c : CodePoints(shown)) {
                chinese = chinese || IsChinese(c);
            }
            EXPECT_FALSE(chinese) << "Chinese drawn in English: " << where;
        } else {
            EXPECT_EQ(EnglishWordIn(shown), "") << "English drawn in Chinese: " << where;
        }
    }
    EXPECT_GT(texts, 0) << state.name << " draws no text";
    if (way == Way::Chinese || way == Way::English) {
        LanguageSheet::Add(index, english, *screen.renderer);
    }
}

class ScreenLanguages : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ScreenLanguages, EveryTextShownHasBothEntriesAndIsInTheScreensLanguage) {
    const ScreenState& state = PlayerScreenStates()[GetParam()];
    for (Way way : {Way::Chinese, Way::English, Way::SwitchedToEnglish, Way::SwitchedToChinese}) {
        const bool switched = way == Way::SwitchedToEnglish || way == Way::SwitchedToChinese;
        if (!switched || state.switchable) {
            CheckTheLanguage(state, GetParam(), way);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLanguages, ::testing::ValuesIn(StateIndices()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             return CaseName(PlayerScreenStates()[p.param].name);
                         });

void CheckTheFitting(const ScreenState& state, Way way, const ScreenShape& shape) {
    SCOPED_TRACE(std::string("screen ") + state.name + ", " + NameOf(way) + ", " + shape.name);
    ScreenStateInLanguage screen(state, way, shape.width, shape.height);
    ASSERT_TRUE(screen.reached);
    for (const OffscreenRenderer::DrawnText& t : screen.renderer->DrawnTexts()) {
        const auto* text = static_cast<const Text*>(t.source);
        if (text == nullptr || Drawn(*text).empty()) {
            continue;
        }
        SCOPED_TRACE(UIQuery::PathOf(text->gameObject()) + " '" + Drawn(*text) + "'");
        EXPECT_FALSE(t.truncated) << "cut short";
        EXPECT_GE(t.x, t.boxX - 1.0f) << "out of its box on the left";
        EXPECT_LE(t.x + t.width, t.boxX + t.boxWidth + 1.0f) << "out of its box on the right";
        // A single line may stand taller than a tight box; more lines must stay inside it.
        const bool oneLine = t.height < 1.7f * static_cast<float>(t.pixelSize);
        if (!oneLine) {
            EXPECT_GE(t.y, t.boxY - 1.0f) << "out of its box at the top";
            EXPECT_LE(t.y + t.height, t.boxY + t.boxHeight + 1.0f) << "out of its box below";
        }
        if (text->bestFit) {
            const float scale =
                static_cast<float>(t.askedPixelSize) / static_cast<float>(text->fontSize());
            EXPECT_GE(t.pixelSize,
                      static_cast<int>(static_cast<float>(text->minFontSize) * scale) - 1)
                << "shrunk below legible";
        }
    }
}

class ScreenTextFit : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(ScreenTextFit, EveryTextFitsItsBoxLegiblyAtEveryShape) {
    const ScreenState& state = PlayerScreenStates()[std::get<0>(GetParam())];
    const Way way = std::get<1>(GetParam()) ? Way::English : Way::Chinese;
    for (const ScreenShape& shape : kScreenShapes) {
        CheckTheFitting(state, way, shape);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenTextFit,
                         ::testing::Combine(::testing::ValuesIn(StateIndices()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& p) {
                             return CaseName(
                                 std::string(PlayerScreenStates()[std::get<0>(p.param)].name) +
                                 (std::get<1>(p.param) ? "_English" : "_Chinese"));
                         });

}  // namespace
