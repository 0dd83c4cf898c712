#include "ui/PublicCanvas.h"

#include "platform/engine/l10n/Localization.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "ui/PopUpPanel.h"
#include "ui/PrivacePanel.h"

const char* PublicCanvas::SaveNoticeText(SettingsStore::Notice::Kind kind) {
    using Kind = SettingsStore::Notice::Kind;
    switch (kind) {
        case Kind::BackupRestored:
            return "存档文件损坏了，已为你恢复最近一次的备份。";
        case Kind::SaveReset:
            return "存档文件损坏了，也没有可用的备份，农场只能重新开始。损坏的存档已另外保留。";
        case Kind::NotSaving:
            return "现在无法保存游戏进度（存档正被另一个游戏使用，或者无法写入），本次的进度不会被"
                   "保存。";
        case Kind::SavingStopped:
            return "游戏进度暂时无法保存（磁盘已满或存档无法写入）。游戏照常进行，并会一直尝试保存"
                   "。";
        case Kind::SavingResumed:
            return "游戏进度又可以保存了，刚才的进度都已保存。";
        case Kind::None:
            break;
    }
    return nullptr;
}

void PublicCanvas::Start() {
    PrivacePanel::FirstShow();
    // What happened to the save at start is told once, on the first screen that can.
    TellSaveNotice();
}

void PublicCanvas::Update() {
    // And so is saving that stops during play, or works again.
    TellSaveNotice();
}

void PublicCanvas::TellSaveNotice() {
    SettingsStore& store = PlayerPrefs::Current();
    if (store.PendingNotice().kind == SettingsStore::Notice::Kind::None) {
        return;
    }
    if (const char* text = SaveNoticeText(store.PendingNotice().kind)) {
        // In the player's language where its table has the notice.
        PopUpPanel::Show(Localization::HasText(text) ? Localization::GetText(text) : text, {},
                         "确定");
    }
    store.DismissNotice();
}
