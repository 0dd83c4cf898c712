// The upgrade mode's hint strip as a player reads it: light letters on its dark strip, in
// either language.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "PlayerScreensFixture.h"
#include "platform/engine/l10n/Localization.h"
#include "platform/engine/ui/Text.h"

namespace {

// Renders the upgrade hint offscreen and judges its legibility from pixels, once per language. The
// scene is built, the strip opened and its text checked; then the renderer reports where that text
// was drawn. The colours in that box are counted and compared with the commonest one.
class StripText : public PlayerScreensFixture {
protected:
    // Sums red, green and blue, ignoring alpha, so the range is 0 to 765.
    static int Brightness(std::uint32_t argb) {
        return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
    }
};

TEST_F(StripText, TheUpgradeHintIsLightOnItsStripInEitherLanguage) {
    struct Case {
        std::string_view language;
        const char* shown;
    };
    for (const Case& c : {Case{Localization::kChinese, "选择数量，点击按钮购买动物"},
                          Case{Localization::kEnglish, "Choose how many to buy"}}) {
        SCOPED_TRACE(std::string(c.language));
        Localization::SetLanguage(c.language);
        StartPanel::isFirst = true;  // each language from the start screen
        Build();
        TapNamed(ScreenBuilder::kUpgradeSwitch);
        run.RunFrames(180);  // the strip has slid in
        const GameObject* pane = Find("UpgradeInfoPane");
        ASSERT_NE(pane, nullptr);
        // Relies on the hint being the first child of the pane.
        const GameObject* hint = &pane->transform().GetChild(0).gameObject();
        ASSERT_EQ(hint->GetComponent<Text>()->text(), c.shown);

        // Created on first use and kept for the second language.
        if (!renderer) {
            renderer =
                std::make_unique<OffscreenRenderer>(OffscreenRenderer::Options{540, 960, {}, {}});
        }
        renderer->DrawScene();
        const Text* text = hint->GetComponent<Text>();
        // Points into texts, so that vector must stay alive and unchanged while this is used.
        const OffscreenRenderer::DrawnText* drawn = nullptr;
        const std::vector<OffscreenRenderer::DrawnText> texts = renderer->DrawnTexts();
        for (const OffscreenRenderer::DrawnText& t : texts) {
            if (t.source == text) {
                drawn = &t;
            }
        }
        ASSERT_NE(drawn, nullptr);
        ASSERT_GT(drawn->width, 20.0f);
        // The strip is the commonest colour in the letters' box; the letters are what stands
        // out from it, and they must stand out lighter.
        std::map<std::uint32_t, int> counts;
        // The box is clipped to the image, so no pixel outside it is read.
        const int x0 = std::max(0, static_cast<int>(drawn->x));
        const int y0 = std::max(0, static_cast<int>(drawn->y));
        const int x1 = std::min(renderer->width(), static_cast<int>(drawn->x + drawn->width));
        const int y1 = std::min(renderer->height(), static_cast<int>(drawn->y + drawn->height));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The mask drops alpha, so equal colours share one count.
                ++counts[renderer->Pixel(x, y) & 0xFFFFFF];
            }
        }
        ASSERT_FALSE(counts.empty());
        std::uint32_t strip = 0;
        int most = 0;
        for (const auto& [colour, n] : counts) {
            if (n > most) {
                strip = colour;
                most = n;
            }
        }
        int lighter = 0;
        int darker = 0;
        for (const auto& [colour, n] : counts) {
            const int difference = Brightness(colour) - Brightness(strip);
            // A rise above 150 averages 50 per channel, which leaves out faint edge pixels. The
            // lower bar for darker ones, 30, makes the test stricter against dark letters.
            lighter += difference > 150 ? n : 0;
            darker += difference < -30 ? n : 0;
        }
        EXPECT_GT(lighter, 50) << "strip " << std::hex << strip;
        // Some darker pixels are tolerated, but fewer than a quarter of the lighter ones.
        EXPECT_LT(darker, lighter / 4);
    }
}

}  // namespace
