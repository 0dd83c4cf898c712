/*
 * Carries the save out of the game as text and back in. An import goes in stages: the text is read
 * and checked, the player confirms, the current save is kept as a copy, the reading waits in
 * pending_ and the scene is built again; ApplyPendingImport then writes it to the store. Up to
 * that last step the store's values are not replaced, so a refusal or a cancel leaves the farm as
 * it is.
 */
#include "ui/SaveTransfer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/SavedKeys.h"
#include "economy/PlayerDataManager.h"
#include "events/GuideManager.h"
#include "numbers/AmountText.h"
#include "platform/engine/Log.h"
#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveCarrier.h"
#include "platform/store/SaveKeyList.h"
#include "platform/store/SettingsStore.h"
#include "services/AnalyticsHelper.h"
#include "ui/ChangeScenePane.h"
#include "ui/ConfirmPopup.h"
#include "ui/EffectPanel.h"
#include "ui/GameCanvas.h"
#include "ui/PopUpPanel.h"

namespace {

// Question's text has this number written out as "/9", so the two must change together.
constexpr int kFieldCount = 9;

// What a page's own box says, in the language of now.
std::string Said(const char* key) {
    return LocalText(key).Resolve();
}

void Tell(LocalText message) {
    PopUpPanel::Show(std::move(message), {}, "确定");
}

// The detail goes to the log only; the player reads the general text for the problem.
void Refuse(SaveText::Problem problem, std::string_view detail) {
    Log::Info("save", "an import was refused: " + std::string(detail));
    Tell(SaveTransfer::Refusal(problem));
}

// Gives the first row with the key, or nullptr. The pointer leads into save.rows, so it must not
// outlive the reading.
const SettingsStore::SavedValue* Find(const SaveText::Reading& save, std::string_view key) {
    const auto it = std::find_if(save.rows.begin(), save.rows.end(),
                                 [key](const SaveText::Row& row) { return row.key == key; });
    return it != save.rows.end() ? &it->value : nullptr;
}

// A saved amount as the screens show it; one that is not a decimal amount reads as 0, as the
// game reads it.
std::string Amount(const SaveText::Reading& save, std::string_view key) {
    const SettingsStore::SavedValue* value = Find(save, key);
    // Only a text row made wholly of digits passes: "12a", "-5", an empty text and a row of kind
    // Int all show as "0".
    const bool decimal = value != nullptr && value->kind == SettingsStore::SavedValue::Kind::Text &&
                         !value->text.empty() &&
                         std::all_of(value->text.begin(), value->text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!decimal) {
        return "0";
    }
    // Drops leading zeros: "00120" becomes "120", while "000" has no other digit and becomes "0".
    // The amount stays text here, so a long one cannot overflow an integer.
    const std::size_t digits = value->text.find_first_not_of('0');
    return AmountText::Show(digits == std::string::npos ? "0" : value->text.substr(digits));
}

SaveKeyList::Kind KindOf(const SettingsStore::SavedValue& value) {
    switch (value.kind) {
        case SettingsStore::SavedValue::Kind::Int:
            return SaveKeyList::Kind::Int;
        case SettingsStore::SavedValue::Kind::Float:
            return SaveKeyList::Kind::Float;
        default:
            return SaveKeyList::Kind::Text;
    }
}

// A file's path in lines the message box can hold: broken after a "/" (a path has no blanks
// for the box to break at).
std::string Wrapped(std::string_view path) {
    constexpr std::size_t kLine = 26;
    std::string lines;
    std::size_t lineStart = 0;
    std::size_t start = 0;
    while (start < path.size()) {
        // Each piece after the first begins with its own "/", so the search starts one character
        // later; from start itself it would find that same "/" and never advance.
        std::size_t end = path.find('/', start + 1);
        end = end == std::string_view::npos ? path.size() : end;
        // The break falls before a piece that would take the line past 26 characters. For
        // "/home/player/documents/farm/save.txt" the pieces add up to 5, 12 and 22; "/farm" would
        // make 27, so it opens the second line. A piece longer than 26 is left whole on a line of
        // its own.
        if (lines.size() > lineStart && lines.size() - lineStart + (end - start) > kLine) {
            lines.push_back('\n');
            lineStart = lines.size();
        }
        lines.append(path.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace

SaveText::Reading SaveTransfer::Read(std::string_view text) {
    SaveText::Reading save = SaveText::Read(text);
    if (!save) {
        return save;
    }
    // A key the game keeps of one kind, written as another, is not a row the game writes.
    const SaveKeyList& keys = SavedKeys::List();
    for (const SaveText::Row& row : save.rows) {
        const SaveKeyList::Key* listed = keys.Find(row.key);
        // Keys missing from the list pass. One listed key of the wrong kind, such as an Int key
        // written as text, refuses the whole save, so nothing is imported in part.
        if (listed != nullptr && KindOf(row.value) != listed->kind) {
            // A new reading is returned so that no rows travel along with the problem.
            SaveText::Reading refused;
            refused.problem = SaveText::Problem::Malformed;
            refused.detail = "'" + row.key + "' is not of the kind the game keeps it as";
            return refused;
        }
    }
    return save;
}

// Given to both RowsOf and Replace, so export and import agree on which key belongs to the device.
bool SaveTransfer::StaysOnDevice(std::string_view key) {
    return key == AnalyticsHelper::kUploadKey;
}

std::string SaveTransfer::ExportText(SettingsStore& store) {
    return SaveText::Write(SaveText::RowsOf(store, &StaysOnDevice));
}

// The import in one call, without confirmation or a scene reload. On false, why holds the reason
// and no row has been replaced.
bool SaveTransfer::Replace(SettingsStore& store, const SaveText::Reading& save, std::string& why) {
    if (!save) {
        why = "the save was not read";
        return false;
    }
    // Install overwrites the farm, so without this copy there would be no way back; a failed copy
    // ends the import.
    if (!store.KeepCopy(kBeforeImportCopy)) {
        why = "the current save could not be kept as a copy first";
        return false;
    }
    Install(store, save);
    return true;
}

// Keeps no copy itself: a caller must have done so first, as Replace and Confirmed do.
void SaveTransfer::Install(SettingsStore& store, const SaveText::Reading& save) {
    SaveText::Replace(store, save.rows, &StaysOnDevice);
    // The class-wide caches of saved values are read afresh, as a new run of the game would.
    GuideManager::ForgetCachedStep();
    // Both caches are dropped after the rows are in; dropped earlier, they could be filled again
    // from the old values.
    PlayerDataManager::ForgetCachedSeedPer();
}

void SaveTransfer::ApplyPendingImport() {
    if (!pending_) {
        return;
    }
    // Emptying pending_ before the install makes one confirmation count once: a later call finds
    // nothing and returns.
    const std::shared_ptr<const SaveText::Reading> save = std::move(pending_);
    pending_.reset();
    Install(PlayerPrefs::Current(), *save);
    Log::Info("save", "imported a save of " + std::to_string(save->rows.size()) +
                          " values; the farm before it is kept as a copy");
    justImported_ = true;
}

const char* SaveTransfer::ProblemText(SaveText::Problem problem) {
    using Problem = SaveText::Problem;
    switch (problem) {
        case Problem::Empty:
            return "没有找到存档文字。";
        case Problem::TooLong:
            return "这段文字太长了，不是本游戏的存档。";
        case Problem::Foreign:
            return "这不是维尔莫拉农场的存档。";
        case Problem::Newer:
            return "这份存档来自更新版本的游戏，请先更新游戏再导入。";
        case Problem::Cut:
            return "这份存档不完整，可能没有复制全。";
        case Problem::Damaged:
            return "这份存档已经损坏（校验不符）。";
        case Problem::Malformed:
            return "这份存档里有游戏无法使用的内容。";
        case Problem::None:
            break;
    }
    return "";
}

LocalText SaveTransfer::Refusal(SaveText::Problem problem) {
    return LocalText("{0}\n现在的农场没有任何改动。").With(ProblemText(problem));
}

LocalText SaveTransfer::Exported(std::string_view where) {
    // An empty place means the text went to the clipboard; otherwise it is the path of the file
    // written.
    if (where.empty()) {
        return "存档已复制到剪贴板。在另一台设备上打开设置，点“导入存档”，再粘贴进去。";
    }
    return LocalText("存档已导出到这个文件：\n{0}").WithFigure(Wrapped(where));
}

LocalText SaveTransfer::Question(const SaveText::Reading& save) {
    int open = 0;
    for (int id = 0; id < kFieldCount; ++id) {
        const SettingsStore::SavedValue* value =
            Find(save, "FieldData" + std::to_string(id) + "IsOpen");
        // A missing flag, a 0 or a value not of kind Int counts as closed. With 1 stored for
        // fields 0, 1 and 4 and nothing for the others, open is 3 and the question shows 3/9.
        open += value != nullptr && value->kind == SettingsStore::SavedValue::Kind::Int &&
                        value->intValue != 0
                    ? 1
                    : 0;
    }
    return LocalText(
               "用导入的存档替换现在的农场吗？\n金币 {0}  种子 {1}  田地 "
               "{2}/9\n现在的存档会另外保留一份备份。")
        .WithFigure(Amount(save, PlayerDataManager::kCoinsKey))
        .WithFigure(Amount(save, PlayerDataManager::kSeedsKey))
        .WithFigure(std::to_string(open));
}

void SaveTransfer::ExportButton() {
    SaveCarrier::Words words{Said("复制下面的存档文字，到另一台设备上导入。"), Said("复制"),
                             Said("关闭")};
    SaveCarrier::Current().Send(
        ExportText(PlayerPrefs::Current()), words, [](const SaveCarrier::Sent& sent) {
            // Not ok with no error text is how a cancel arrives. It has to be tested before the
            // failure branch, which would report a failed export to a player who merely closed the
            // box.
            if (!sent.ok && sent.error.empty()) {
                return;  // the player closed the page's box without copying
            }
            if (!sent.ok) {
                Log::Error("save", "the export failed: " + sent.error);
                Tell("存档没能导出。");
                return;
            }
            Log::Info("save", "exported the save" +
                                  (sent.where.empty() ? " to the clipboard" : " to " + sent.where));
            Tell(Exported(sent.where));
        });
}

void SaveTransfer::ImportButton() {
    SaveCarrier::Words words{Said("把导出的存档文字粘贴到这里："), Said("导入"), Said("取消")};
    SaveCarrier::Current().Receive(words, SaveText::kMaxBytes, [](SaveCarrier::Received received) {
        // Without a text the causes are tried in turn: too long, no file, any other error. If none
        // is set, the player cancelled and no message appears.
        if (!received.text) {
            if (received.tooLong) {
                Refuse(SaveText::Problem::TooLong, received.error);
            } else if (received.missing) {
                Tell(LocalText("没有找到要导入的存档文件。请把导出的文件放在这里：\n{0}")
                         .WithFigure(Wrapped(received.where)));
            } else if (!received.error.empty()) {
                Log::Error("save", "no save text to import: " + received.error);
                Tell(LocalText("存档文件无法读取：\n{0}").WithFigure(Wrapped(received.where)));
            }
            return;  // the player closed the box
        }
        // Shared because the reading must live on in the confirm callback, long after this
        // function has returned.
        auto save = std::make_shared<const SaveText::Reading>(Read(*received.text));
        if (!*save) {
            Refuse(save->problem, save->detail);
            return;
        }
        ConfirmPopup::Show(Question(*save), "替换", "取消", [save] { Confirmed(save); });
    });
}

// Prepares the import without writing it: keeps the copy, parks the reading and asks for the scene
// to be built again.
void SaveTransfer::Confirmed(std::shared_ptr<const SaveText::Reading> save) {
    // On failure it returns before pending_ is set, so a later scene build has nothing to install.
    if (!PlayerPrefs::KeepCopy(kBeforeImportCopy)) {
        Log::Error("save", "the import was not made: the current save could not be kept first");
        Tell("现在的存档没能备份，所以没有导入。");
        return;
    }
    // Set before the reload is requested, since ApplyPendingImport looks for the save here.
    pending_ = std::move(save);
    // The farm is built again behind the cover of a new farm, from the imported save.
    GameCanvas* canvas = GameCanvas::Instance();
    // The covered rebuild needs the canvas, its effect panel and the pane; if one is missing, the
    // scene is reloaded without the cover.
    if (canvas != nullptr && canvas->effectPanel && canvas->effectPanel->changeScenePane) {
        canvas->effectPanel->changeScenePane->ReplayScene();
    } else if (Scene* scene = Scene::Current()) {
        scene->RequestReload();
    }
}

bool SaveTransfer::TakeJustImported() {
    // Reads and clears the mark in one step, so only the first caller after an import gets true.
    return std::exchange(justImported_, false);
}
