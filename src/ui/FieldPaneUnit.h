#pragma once

#include <string>

#include "economy/FieldPaneView.h"
#include "platform/engine/Ref.h"

class FieldCoinMark;
class FieldUnit;
class FieldUpgradePane;
class GameObject;
class Image;
class RectTransform;
class Text;

// The pane floating over one field: the lock pane with the unlock price and button while the
// field is locked; the production bar, the waiting coins and the bouncing coin mark while it is
// open; the upgrade pane in the upgrade mode.
class FieldPaneUnit : public FieldPaneView {
public:
    Ref<RectTransform> lockPane;
    Ref<Text> unlockText;
    Ref<RectTransform> producePane;
    Ref<FieldCoinMark> produceCoinMark;
    Ref<Text> produceCoinText;
    Ref<Image> produceBar;
    Ref<FieldUpgradePane> upGradePane;
    Ref<GameObject> openGuidePane;  // optional hint over the unlock button
    Ref<FieldUnit> fieldUnit;
    RectTransform* rectSelf = nullptr;

    static constexpr const char* kUnlockFlagKey = "UnlockField";

    void Init(FieldUnit& unit);
    void Reflash() override;
    void SetID(int id) override;
    void UnlockButton();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string shownCoin_;  // the waiting coins the text was made from
    bool shownParty_ = false;
    bool coinShown_ = false;
};
