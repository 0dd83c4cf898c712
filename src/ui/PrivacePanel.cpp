/*
 * One saved flag decides both whether the notice appears at start and which button it carries.
 * OKButton clears the flag for good; Close leaves it as it was.
 */
#include "ui/PrivacePanel.h"

#include "platform/engine/object/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/PublicCanvas.h"

bool PrivacePanel::FirstNeedShow() {
    return PlayerPrefs::GetFlag(kFirstNeedShowKey, true);
}

void PrivacePanel::SetFirstNeedShow(bool value) {
    PlayerPrefs::SetInt(kFirstNeedShowKey, value ? 1 : 0);
    PlayerPrefs::Save();
}

// The flag is tested here and not in Show, which must also open a notice already agreed to.
void PrivacePanel::FirstShow() {
    PublicCanvas* canvas = PublicCanvas::Instance();
    if (canvas == nullptr || !canvas->privacePanel) {
        return;
    }
    if (FirstNeedShow()) {
        canvas->privacePanel->Show();
    }
}

void PrivacePanel::Show() {
    const bool due = FirstNeedShow();
    if (okButton) {
        okButton->SetActive(due);
    }
    if (closeButton) {
        closeButton->SetActive(!due);
    }
    gameObject().SetActive(true);
}

void PrivacePanel::OKButton() {
    SetFirstNeedShow(false);
    gameObject().SetActive(false);
}

void PrivacePanel::Close() {
    gameObject().SetActive(false);
}
