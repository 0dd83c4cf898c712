/*
 * Builds two pieces of the upgrade mode's screen: a strip of advice, parked off the left edge, and
 * a bottom row of four batch sizes with a button to leave. Each batch button carries its own
 * FieldUpgradeSelectButton with the size it stands for, while leaving goes to the
 * FieldUpgradeShowButton passed in, by the button or the back key. That object also receives the
 * row, which starts inactive.
 */
#include "scene/UpgradeModeLayout.h"

#include "economy/FieldGroupManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "scene/WidgetBuilder.h"
#include "ui/BackKeyTarget.h"
#include "ui/FieldUpgradeSelectButton.h"
#include "ui/FieldUpgradeShowButton.h"
#include "ui/UpgradeInfoPane.h"

using glm::vec2;

void UpgradeModeLayout::BuildInfoStrip(Scene& scene, Transform& gamePanel) {
    // The pivot is the strip's left edge, so at -720 with a width of 720 its right edge lies
    // exactly on the parent's left edge and nothing shows. A wider strip needs an equally larger
    // offset.
    RectTransform& info = Rect(scene, "UpgradeInfoPane", gamePanel, {0.0f, 1.0f}, {-720, -490},
                               {720, 100}, {0.0f, 0.5f});
    AddSliced(info, "ui_strip", kStripBorder);
    Localised(Label(scene, "infoText", info.transform(), vec2(0.5f), {20, 0}, {660, 90},
                    "选择数量，点击按钮购买动物", 40, kLight));
    info.gameObject().AddComponent<UpgradeInfoPane>();
}

void UpgradeModeLayout::BuildBatchKinds(Scene& scene, Transform& hud,
                                        FieldUpgradeShowButton& show) {
    // Narrow enough for the narrowest canvas of a tall phone (about 960 wide), with room
    // between the buttons for the selected one's larger scale.
    RectTransform& layout =
        Rect(scene, "selectUpgradeLayout", hud, vec2(0.5f, 0.0f), {0, 170}, {910, 150});
    struct Kind {
        FieldGroupManager::UpdateType type;
        const char* name;
        const char* caption;
    };
    // In order from left to right on the screen.
    const Kind kinds[] = {
        {FieldGroupManager::UpdateType::One, "selectOneButton", "一个"},
        {FieldGroupManager::UpdateType::Ten, "selectTenButton", "十个"},
        {FieldGroupManager::UpdateType::NextLevel, "selectNextLevelButton", "下一级"},
        {FieldGroupManager::UpdateType::Max, "selectMaxButton", "最大"}};
    constexpr float kKindWidth = 168.0f;
    constexpr float kGap = 22.0f;
    // The row runs from -455 to 455. Centres fall at -371, -181, 9 and 199, so the last button
    // ends at 283. The close button starts at 305, the same gap of 22: 4 * (168 + 22) + 150 = 910,
    // with no width left for a fifth size.
    float x = -455.0f + kKindWidth * 0.5f;
    for (const Kind& kind : kinds) {
        Button& b = MakeButton(scene, kind.name, layout.transform(), vec2(0.5f), {x, 0},
                               {kKindWidth, 120}, "ui_button_blue", kind.caption, 46);
        FieldUpgradeSelectButton& select = b.gameObject().AddComponent<FieldUpgradeSelectButton>();
        select.updateType = kind.type;
        OnClick(b, select, &FieldUpgradeSelectButton::SelectButton);
        if (kind.type == FieldGroupManager::UpdateType::Max) {
            // Only the helper's hints point here: buying by the batch.
            WidgetBuilder::PointedAtBy(
                WidgetBuilder::HintHand(scene, "maxGuidePane", b.transform(), {50, -50}, {-14, 14},
                                        GuideRequirement::Never()),
                GuideHintManager::Spot::MaxButton);
        }
        x += kKindWidth + kGap;
    }
    constexpr float kCloseWidth = 150.0f;
    Button& close = MakeButton(scene, kUpgradeClose, layout.transform(), vec2(0.5f),
                               {455.0f - kCloseWidth * 0.5f, 0}, {kCloseWidth, 120},
                               "ui_button_orange", "返回", 46);
    OnClick(close, show, &FieldUpgradeShowButton::CloseButton);
    // The back key does the same as the close button. The callback outlives this call and show is
    // not built here, so it holds a Ref and does nothing once that is empty.
    layout.gameObject().AddComponent<BackKeyTarget>().onBack =
        [ref = Ref<FieldUpgradeShowButton>(show)] {
            if (ref) {
                ref->CloseButton();
            }
        };
    layout.gameObject().SetActive(false);
    show.selectUpgradeLayout = layout.gameObject();
}
