/*
 * Keeps one floating pane in step with its field; without a field, Start, Update, Reflash and
 * UnlockButton return at once. Reflash chooses between the lock, produce and upgrade panes from
 * the group's update mode and the field's open state, so it has to run again when either changes,
 * as UnlockButton does after a sale. Update refreshes the coin mark, text and bar each frame, then
 * moves the pane over the field, scales it to the plot and places the coin label.
 */
#include "ui/FieldPaneUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideHintManager.h"
#include "events/GuideUIUnitController.h"
#include "numbers/AmountText.h"
#include "numbers/StringMath.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsHelper.h"
#include "ui/FieldCoinMark.h"
#include "ui/FieldUpgradePane.h"
#include "ui/GameCanvas.h"

namespace {

// Skips an unset pane and one already in the wanted state, so repeated refreshes do not switch it
// again.
void SetShown(const Ref<RectTransform>& rect, bool shown) {
    if (rect && rect->gameObject().activeSelf() != shown) {
        rect->gameObject().SetActive(shown);
    }
}

}  // namespace

void FieldPaneUnit::Awake() {
    rectSelf = GetComponent<RectTransform>();
}

void FieldPaneUnit::Init(FieldUnit& unit) {
    fieldUnit = unit;
    if (unit.fieldData != nullptr) {
        // One name per field, so scripts and tests can tell the panes apart (FieldPane3/...).
        gameObject().SetName("FieldPane" + std::to_string(unit.fieldData->ID));
    }
    // Runs after the field is stored, because Reflash reads it to choose the first pane shown.
    Reflash();
}

void FieldPaneUnit::Start() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    const int id = fieldUnit->fieldData->ID;
    using Spot = GuideHintManager::Spot;
    if (upgradeGuidePane) {
        if (GuideUIUnitController* stage =
                upgradeGuidePane->GetComponent<GuideUIUnitController>()) {
            if (id != 0) {
                stage->requirement = GuideRequirement::Never();  // the tutorial's is the first's
            }
            // The id is captured by value, since the condition outlives this call.
            stage->hintWhen = [id] { return GuideHintManager::PointsAt(Spot::FieldUpgrade, id); };
        }
    }
    if (!openGuidePane) {
        return;
    }
    // The tutorial's unlock hint of the first two fields, until the first sale of all animals;
    // the second field's follows the tutorial's step for it. The helper's later hints point at
    // any field's.
    if (GuideUIUnitController* stage = openGuidePane->GetComponent<GuideUIUnitController>()) {
        // Field 0 without seeds keeps the requirement it came with, field 1 without seeds waits
        // for its own tutorial step, and the rest have only the later hints.
        if (id > 1 || PlayerDataManager::HaveSeed()) {
            stage->requirement = GuideRequirement::Never();
        } else if (id == 1) {
            stage->requirement.step = GuideManager::Step::UnlockSecondField;
        }
        stage->hintWhen = [id] { return GuideHintManager::PointsAt(Spot::FieldUnlock, id); };
    }
}

void FieldPaneUnit::Update() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    FieldData& data = *fieldUnit->fieldData;
    if (produceCoinMark) {
        const bool waiting = data.haveCoin();
        if (produceCoinMark->gameObject().activeSelf() != waiting) {
            produceCoinMark->gameObject().SetActive(waiting);
        }
    }
    if (produceCoinText) {
        // The text is made again only when the coins (or the party's doubling) changed.
        const bool party = GiftBalloonManager::IsParty();
        // A new notation counts as a change too, since the same number is then written
        // differently. coinShown_ forces the first write, when the remembered values mean nothing
        // yet.
        if (!coinShown_ || party != shownParty_ || data.currentCoin() != shownCoin_ ||
            notationShown_ != AmountText::version()) {
            shownCoin_ = data.currentCoin();
            shownParty_ = party;
            notationShown_ = AmountText::version();
            coinShown_ = true;
            produceCoinText->SetText(party ? AmountText::Show(data.currentCoinReal())
                                           : AmountText::Show(shownCoin_));
        }
        // Judged by the written text, not the amount, so whatever is displayed as "0" hides the
        // label.
        const bool show = produceCoinText->text() != "0";
        if (produceCoinText->gameObject().activeSelf() != show) {
            produceCoinText->gameObject().SetActive(show);
        }
    }
    if (produceBar) {
        produceBar->SetFillAmount(data.produceBarPer());
    }
    FollowField();
}

void FieldPaneUnit::FollowField() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas == nullptr || rectSelf == nullptr) {
        return;
    }
    const glm::vec3 at = fieldUnit->transform().position();
    const glm::vec2 self = canvas->WorldToUIPoint(at);
    rectSelf->SetAnchoredPosition(self);
    if (producePane && fieldUnit->coinPoint) {
        const glm::vec2 coin = canvas->WorldToUIPoint(fieldUnit->coinPoint->position());
        // The produce pane is placed relative to this pane, which has just been moved: a coin
        // point at (300, 220) with the pane at (260, 180) gives (40, 40).
        producePane->SetAnchoredPosition(coin - self);
        // Has to come before PlaceCoinText, which divides by the scale set here.
        FitToPlot(*canvas);
        PlaceCoinText(*canvas, coin);
        return;
    }
    FitToPlot(*canvas);
}

void FieldPaneUnit::FitToPlot(const GameCanvas& canvas) {
    const glm::vec3 at = fieldUnit->transform().position();
    if (plotSize <= 0.0f) {
        return;
    }
    // The plot's edges through its middle, across and along the rows, as drawn.
    const Transform& field = fieldUnit->transform();
    const glm::vec3 right = field.right() * (0.5f * plotSize);
    const glm::vec3 forward = field.forward() * (0.5f * plotSize);
    // Both ends of each line are projected and subtracted, so the length includes the shrinking by
    // distance and by a low view.
    const glm::vec2 across = canvas.WorldToUIPoint(at + right) - canvas.WorldToUIPoint(at - right);
    const glm::vec2 along =
        canvas.WorldToUIPoint(at + forward) - canvas.WorldToUIPoint(at - forward);
    // The lower limit on the divisor keeps a full size of 0 from dividing by zero.
    const float byWidth = glm::length(across) / std::max(fullSizePlotWidth, 1e-3f);
    const float byDepth = glm::length(along) / std::max(fullSizePlotDepth, 1e-3f);
    // The tighter direction decides: a width of 90 over 120 gives 0.75, a depth of 40 over 100
    // gives 0.4, so 0.4 is taken and then raised to the default minimum of 0.5.
    float scale = std::min(byWidth, byDepth);
    if (!std::isfinite(scale)) {
        scale = 1.0f;  // a field behind the camera or on its plane: nothing sensible to measure
    }
    // std::clamp needs its lower bound to be no greater than its upper one, so a minPaneScale
    // above 1 is cut to 1 first.
    scale = std::clamp(scale, std::min(minPaneScale, 1.0f), 1.0f);
    // paneScale_ starts at 1, so the panes' own scale is not written until the fit first departs
    // from full size.
    if (scale != paneScale_) {
        paneScale_ = scale;
        const glm::vec3 local(scale, scale, 1.0f);
        if (lockPane) {
            lockPane->transform().SetLocalScale(local);
        }
        if (producePane) {
            producePane->transform().SetLocalScale(local);
        }
    }
}

void FieldPaneUnit::PlaceCoinText(const GameCanvas& canvas, glm::vec2 coin) {
    if (!fieldUnit->coinTextPoint || !produceCoinText) {
        return;
    }
    // The label sits on its point of the plot whatever the view; the production bar just
    // above it, towards the coin mark (the pane's own scale applies to both offsets).
    const glm::vec2 offset =
        (canvas.WorldToUIPoint(fieldUnit->coinTextPoint->position()) - coin) / paneScale_;
    if (auto* label = produceCoinText->gameObject().GetComponent<RectTransform>()) {
        label->SetAnchoredPosition(offset);
    }
    if (produceBar) {
        // Moves the parent of the fill image, so anything else under that parent moves along with
        // the bar.
        if (auto* bar = produceBar->gameObject().transform().parent()) {
            if (auto* barRect = bar->gameObject().GetComponent<RectTransform>()) {
                barRect->SetAnchoredPosition(offset + glm::vec2(0.0f, coinTextBarGap));
            }
        }
    }
}

void FieldPaneUnit::Reflash() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    FieldData& data = *fieldUnit->fieldData;
    FieldGroupManager* group = FieldGroupManager::Instance();
    // The update mode takes precedence over the open state. The upgrade pane's Show hides itself
    // for a locked field, so in this mode such a field has none of the three panes.
    if (group != nullptr && group->isUpdateMode) {
        SetShown(lockPane, false);
        SetShown(producePane, false);
        if (upGradePane) {
            upGradePane->Show(*fieldUnit);
        }
        return;
    }
    if (upGradePane) {
        upGradePane->gameObject().SetActive(false);
    }
    if (data.IsOpen()) {
        SetShown(lockPane, false);
        SetShown(producePane, true);
    } else {
        SetShown(lockPane, true);
        SetShown(producePane, false);
        if (unlockText) {
            unlockText->SetText(AmountText::Show(data.unLockPriceNumber()));
        }
    }
}

void FieldPaneUnit::UnlockButton() {
    if (!fieldUnit || fieldUnit->fieldData == nullptr) {
        return;
    }
    FieldData& data = *fieldUnit->fieldData;
    if (data.IsOpen()) {
        return;  // a pane that is still shown for an open field must not charge again
    }
    const std::string price = data.unLockPriceNumber();
    const std::string& coins = PlayerDataManager::PlayerCoins();
    // Amounts are number strings, so they go through StringMath. Too few coins or a failed
    // subtraction returns before anything is charged or opened.
    if (StringMath::CompareTwoStringNum(coins, price) < 0) {
        return;
    }
    std::optional<std::string> left = StringMath::GetStringSub(coins, price);
    if (!left) {
        return;
    }
    PlayerDataManager::SetPlayerCoins(*left);
    fieldUnit->SetOpen();
    // Follows SetOpen, so that the refresh reads the new state and swaps the lock pane for the
    // produce pane.
    Reflash();

    const std::string key = kUnlockFlagKey + std::to_string(data.ID);
    // The saved flag lets the event go out once per field. The flag's key uses the ID as it is and
    // the event counts from 1: field 0 stores "UnlockField0" and reports "1".
    if (!PlayerPrefs::GetFlag(key, false)) {
        AnalyticsHelper::Event(kUnlockFlagKey, std::to_string(data.ID + 1));
        PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::Save();
    }
}

// Sets the upgrade pane's size and height by the field's id: up to 2 keeps its scale, 3 to 5 takes
// 0.8, higher ones 0.7. The shift is added to the current position, so a second call would move
// the pane again: from y 0, id 1 gives -40 and then -80.
void FieldPaneUnit::SetID(int id) {
    if (!upGradePane) {
        return;
    }
    RectTransform* rect = upGradePane->GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    glm::vec2 pos = rect->anchoredPosition();
    if (id <= 2) {
        pos.y -= 40.0f;
    } else if (id <= 5) {
        upGradePane->transform().SetLocalScale(glm::vec3(0.8f));
        pos.y -= 20.0f;
    } else {
        upGradePane->transform().SetLocalScale(glm::vec3(0.7f));
        pos.y += 10.0f;
    }
    rect->SetAnchoredPosition(pos);
}
