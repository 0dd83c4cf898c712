#pragma once

#include <string>
#include <string_view>
#include <vector>

// A text the player reads, kept as what it says rather than as letters, so it can be shown in
// whatever language is current when it is drawn (and drawn again after a switch): a key of the
// text tables — the Chinese text itself, with {0}, {1} … where something is filled in — and what
// fills it, in order: figures as they stand (an amount, a count) or texts of their own, read in
// the same language (an animal's name, a visitor's line).
//
//     LocalText("{0}利润x{1}").With(LocalText("小鸡")).WithFigure("3")
//         // 小鸡利润x3 in Chinese, "Chick profit x3" in English
//
// A text's key is looked up when it is resolved; a key the table lacks reads as itself (and is
// logged by the lookup). Plain values: copy and compare freely.
class LocalText {
public:
    LocalText() = default;
    // A key of the tables (the game's Chinese text).
    LocalText(std::string key) : key_(std::move(key)) {}
    LocalText(std::string_view key) : key_(key) {}
    LocalText(const char* key) : key_(key) {}

    // A text that is the same in every language (a figure); its {n} are still filled.
    static LocalText Figure(std::string_view figure);
    // A text the caller writes in each language itself (a visitor's name from its own list).
    static LocalText Each(std::string_view chinese, std::string_view english);

    // Fills the next {n} with a text of its own, resolved in the same language.
    LocalText& With(LocalText argument) &;
    LocalText&& With(LocalText argument) &&;
    // Fills the next {n} with a figure, shown as it stands.
    LocalText& WithFigure(std::string_view figure) &;
    LocalText&& WithFigure(std::string_view figure) &&;

    // The text in the current language, or in a given one.
    std::string Resolve() const;
    std::string ResolveIn(std::string_view language) const;
    void AppendTo(std::string& out, std::string_view language) const;

    // The table key (empty for a figure or a text written per language).
    const std::string& key() const { return kind_ == Kind::Key ? key_ : kNoKey; }
    // Every table key this text reads, its own first, then its arguments' in order.
    void Keys(std::vector<std::string>& out) const;
    // Nothing to show: no key, no figure, no arguments.
    bool empty() const { return key_.empty() && english_.empty() && arguments_.empty(); }
    const std::vector<LocalText>& arguments() const { return arguments_; }

    // `pattern` with every {i} replaced by `values[i]`; marks without a value stay as written.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& values);

    bool operator==(const LocalText&) const = default;

private:
    enum class Kind : unsigned char { Key, Figure, Each };
    static const std::string kNoKey;

    Kind kind_ = Kind::Key;
    std::string key_;      // the key, the figure, or the Chinese of a text written per language
    std::string english_;  // the English of a text written per language
    std::vector<LocalText> arguments_;
};
