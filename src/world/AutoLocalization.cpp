/*
 * Keeps a label's language-independent value and writes its current translation into the label.
 * Values come from the label's own text in Start, or through Show and ResetKey, which hand them to
 * Take. All these paths end in Reflash, which can run repeatedly because it reads value_ and never
 * the shown text as a key.
 */
#include "world/AutoLocalization.h"

#include <utility>

#include "platform/engine/l10n/Localization.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr float kSecondLook = 0.01f;
constexpr float kFollowEvery = 0.5f;

}  // namespace

void AutoLocalization::Start() {
    if (!text_) {
        text_ = GetComponent<Text>();
    }
    if (!text_) {
        scene().Destroy(*this);
        return;
    }
    // After an early Show the label already holds translated text, which must not be taken for a
    // key.
    if (!keyGiven_) {
        value_ = LocalText(text_->text());
    }
    Reflash();
    Invoke(
        [self = Ref<AutoLocalization>(this)] {
            // The label may be destroyed before the delay ends.
            if (self) {
                self->Reflash();
            }
        },
        kSecondLook);
}

void AutoLocalization::Reflash() {
    if (!text_) {
        return;
    }
    // A plain key is compared as a view, so repeated looks build no string; arguments need the
    // full Resolve.
    if (value_.arguments().empty() && !value_.key().empty()) {
        const std::string_view shown = Localization::GetText(value_.key());
        if (text_->text() != shown) {
            text_->SetText(shown);
        }
    } else {
        const std::string shown = value_.Resolve();
        if (text_->text() != shown) {
            text_->SetText(shown);
        }
    }
    // One look waits at a time, however often a refresh is asked for meanwhile.
    if (isUpdate && !IsInvoking(follow_)) {
        follow_ = Invoke(
            [self = Ref<AutoLocalization>(this)] {
                if (self) {
                    self->Reflash();
                }
            },
            kFollowEvery);
    }
}

void AutoLocalization::ReflashAll() {
    // By index: a refresh adds no instance, but the walk stays safe if one ever does.
    const std::vector<AutoLocalization*>& all = All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->Reflash();
    }
}

void AutoLocalization::ResetKey(Text& text, std::string_view newKey) {
    if (AutoLocalization* localization = text.GetComponent<AutoLocalization>()) {
        localization->Take(text, LocalText(newKey));
    }
}

void AutoLocalization::Show(Text& label, LocalText value) {
    AutoLocalization* localization = label.GetComponent<AutoLocalization>();
    if (localization == nullptr) {
        localization = &label.gameObject().AddComponent<AutoLocalization>();
    }
    localization->Take(label, std::move(value));
}

void AutoLocalization::Take(Text& label, LocalText value) {
    value_ = std::move(value);
    // No label yet means Start has not found one: binding it here lets Reflash show the value at
    // once, and keyGiven_ makes Start keep it.
    if (!text_) {
        text_ = label;
        keyGiven_ = true;
    }
    Reflash();
}
