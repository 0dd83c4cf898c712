#pragma once

#include <string>
#include <string_view>

#include "core/ListedComponent.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/InvokeHandle.h"

class Text;

// A label in the player's language. The scene writes the text's key into the label; at its
// first frame this takes it as `key` and shows the current language's text for it, at once and
// again a moment later. With `isUpdate` it looks again every half second, following a language
// change by itself; ReflashAll() brings every live one up to date at once. Removes itself from
// an object that has no label.
class AutoLocalization : public ListedComponent<AutoLocalization> {
public:
    std::string key;
    bool isUpdate = false;

    // Shows the text of `key` in the current language (nothing before the label is found).
    void Reflash();
    // Every live localised label.
    static void ReflashAll();
    // Gives the label's localisation a new key and shows it; a label without an
    // AutoLocalization is left alone.
    static void ResetKey(Text& text, std::string_view newKey);

    Text* text() const { return text_.Get(); }

protected:
    void Start() override;

private:
    Ref<Text> text_;
    InvokeHandle follow_;    // the next half-second look, while one waits
    bool keyGiven_ = false;  // ResetKey came before the first frame: keep its key
};
