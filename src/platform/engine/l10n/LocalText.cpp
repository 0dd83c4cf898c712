/*
 * Builds texts as small trees, a pattern plus arguments that are texts themselves, and turns them
 * into letters only when resolved. Resolving walks the tree depth first in one language, picks
 * each node's pattern by its kind, and puts the finished arguments into the marks.
 */
#include "platform/engine/l10n/LocalText.h"

#include <utility>

#include "platform/engine/l10n/Localization.h"

// key() returns a reference, so the kinds without a table key need a string that outlives the
// call.
const std::string LocalText::kNoKey;

LocalText LocalText::Figure(std::string_view figure) {
    LocalText text(figure);
    text.kind_ = Kind::Figure;
    return text;
}

LocalText LocalText::Each(std::string_view chinese, std::string_view english) {
    LocalText text(chinese);
    text.kind_ = Kind::Each;
    text.english_ = english;
    return text;
}

LocalText& LocalText::With(LocalText argument) & {
    arguments_.push_back(std::move(argument));
    return *this;
}

// The overload for temporaries keeps a chain movable, so its end can be moved into a variable
// rather than copied.
LocalText&& LocalText::With(LocalText argument) && {
    arguments_.push_back(std::move(argument));
    return std::move(*this);
}

LocalText& LocalText::WithFigure(std::string_view figure) & {
    return With(Figure(figure));
}

LocalText&& LocalText::WithFigure(std::string_view figure) && {
    // Inside this method the object is an lvalue, so the & overload of With runs and its result
    // has to be moved again.
    return std::move(With(Figure(figure)));
}

std::string LocalText::Resolve() const {
    return ResolveIn(Localization::CurrentLanguage());
}

std::string LocalText::ResolveIn(std::string_view language) const {
    std::string out;
    AppendTo(out, language);
    return out;
}

void LocalText::AppendTo(std::string& out, std::string_view language) const {
    // The arguments first: the pattern's view stays valid while nothing else is looked up.
    std::vector<std::string> values;
    values.reserve(arguments_.size());
    for (const LocalText& argument : arguments_) {
        values.push_back(argument.ResolveIn(language));
    }
    std::string_view pattern = key_;
    if (kind_ == Kind::Key) {
        pattern = Localization::GetText(language, key_);
    } else if (kind_ == Kind::Each && language == Localization::kEnglish) {
        pattern = english_;
    }
    if (values.empty()) {
        out += pattern;
    } else {
        out += Fill(pattern, values);
    }
}

void LocalText::Keys(std::vector<std::string>& out) const {
    if (kind_ == Kind::Key && !key_.empty()) {
        out.push_back(key_);
    }
    for (const LocalText& argument : arguments_) {
        argument.Keys(out);
    }
}

// Makes one pass over the pattern and never rescans what it inserts, so a value containing "{0}"
// shows those letters. With the values "a" and "b", "{1}-{0}-{2}" becomes "b-a-{2}".
std::string LocalText::Fill(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t end = i + 1;
            std::size_t index = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
                   end - i <= 3) {
                index = index * 10 + static_cast<std::size_t>(pattern[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' &&
                index < values.size()) {
                out += values[index];
                i = end + 1;
                continue;
            }
        }
        // Not a usable mark: only this one character is copied, and the scan goes on right after
        // it, so "{{0}" still fills the inner mark.
        out += pattern[i];
        ++i;
    }
    return out;
}
