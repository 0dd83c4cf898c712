#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RichText.h"

// A label: UTF-8 text in its rectangle with a font size (canvas units), colour, alignment and
// overflow. With richText on, colour tags are parsed into runs once per change of text or colour
// (never per frame); the renderer draws runs() and re-renders only when version() changes.
class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    // Horizontal: Wrap breaks lines at the rectangle's width (between words, and between any two
    // Chinese characters), Overflow runs past it. Vertical: Truncate drops lines below the
    // rectangle, Overflow draws them.
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Alignment alignment = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    // Best fit: a text too large for its rectangle is drawn smaller, down to minFontSize
    // (canvas units), and what still does not fit is cut with an ellipsis. For texts whose
    // content grows (counts, amounts, prices); their rectangle is the box they may fill.
    bool bestFit = false;
    int minFontSize = kLegibleFontSize;
    static constexpr int kLegibleFontSize = 26;
    // The font's name in the game's font lookup; empty = the default (CJK-capable) font.
    std::string font;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value) { fontSize_ = value > 0 ? value : 1; }
    bool richText() const { return richText_; }
    void SetRichText(bool value);

    // The text as drawn: colour runs (one run of the whole text when rich text is off).
    const std::vector<TextRun>& runs() const;
    // Visible characters (code points without markup): what the typewriter counts.
    std::size_t characterCount() const;
    // Changes whenever what is drawn changes (text, colour, rich-text flag).
    unsigned version() const { return version_; }

protected:
    void ColorChanged() override { Changed(); }

private:
    void Changed();

    std::string text_;
    int fontSize_ = 14;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable bool parsed_ = false;
    unsigned version_ = 0;
};
