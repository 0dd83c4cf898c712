/*
 * Keeps a label's colour runs in step with its text: a change marks them stale and raises the
 * version, and runs() rebuilds them on the next read.
 */
#include "platform/engine/ui/Text.h"

void Text::SetText(std::string_view value) {
    if (value == text_) {
        return;
    }
    text_.assign(value);
    Changed();
}

void Text::SetRichText(bool value) {
    if (value != richText_) {
        richText_ = value;
        Changed();
    }
}

void Text::Changed() {
    parsed_ = false;
    ++version_;
}

const std::vector<TextRun>& Text::runs() const {
    if (!parsed_) {
        if (richText_) {
            RichText::Parse(text_, color(), runs_);
        } else {
            // Any markup stays in the text as written; an empty text gives no runs.
            runs_.clear();
            if (!text_.empty()) {
                runs_.push_back({text_, color(), false});
            }
        }
        parsed_ = true;
    }
    return runs_;
}

std::size_t Text::characterCount() const {
    return richText_ ? RichText::Length(text_) : RichText::CodePointCount(text_);
}
