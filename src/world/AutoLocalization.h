#pragma once

#include <string>
#include <string_view>

#include "core/ListedComponent.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/InvokeHandle.h"

class Text;

// A label in the player's language. The scene writes the text's key into the label; at its
// first frame this takes it as its key and shows the current language's text for it, at once
// and again a moment later. With `isUpdate` it looks again every half second, following a
// language change by itself; ReflashAll() brings every live one up to date at once (the
// settings' language switch calls it), so everything on screen changes language together.
//
// Texts set while playing go through Show(label, LocalText(...)): the label keeps what it
// says, not the letters, and is redrawn in the new language by the same ReflashAll. Removes
// itself from an object that has no label.
class AutoLocalization : public ListedComponent<AutoLocalization> {
public:
    bool isUpdate = false;

    // The table key the label shows (its arguments aside).
    const std::string& key() const { return value_.key(); }
    // What the label shows, in any language.
    const LocalText& value() const { return value_; }

    // Shows the label's text in the current language (nothing before the label is found).
    void Reflash();
    // Every live localised label.
    static void ReflashAll();
    // Gives the label's localisation a new key and shows it; a label without an
    // AutoLocalization is left alone.
    static void ResetKey(Text& text, std::string_view newKey);
    // The one way to put a text the player reads on a label while playing: the label shows
    // `value` in the current language now and after every language switch. A label without
    // a localisation gets one.
    static void Show(Text& label, LocalText value);

    Text* text() const { return text_.Get(); }

protected:
    void Start() override;

private:
    void Take(Text& label, LocalText value);

    LocalText value_;
    Ref<Text> text_;
    InvokeHandle follow_;    // the next half-second look, while one waits
    bool keyGiven_ = false;  // a key came before the first frame: keep it
};
