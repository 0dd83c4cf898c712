#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "economy/FieldPaneView.h"
#include "platform/engine/object/Ref.h"

class FieldCoinMark;
class FieldUnit;
class FieldUpgradePane;
class GameCanvas;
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
    Ref<GameObject> openGuidePane;     // optional hint over the unlock button
    Ref<GameObject> upgradeGuidePane;  // optional hint at the first field's buy button
    Ref<FieldUnit> fieldUnit;
    RectTransform* rectSelf = nullptr;

    // The lock and produce panes shrink with the field's plot on screen, so the panes of
    // neighbouring fields stay apart when a low view squeezes the rows together: the scale is
    // the plot's drawn width over `fullSizePlotWidth` or its drawn depth over
    // `fullSizePlotDepth` (canvas units), whichever is smaller, kept within
    // [`minPaneScale`, 1]. `plotSize` is the plot's side in the world; 0 keeps the panes at
    // full size.
    float plotSize = 0.0f;
    float fullSizePlotWidth = 1.0f;
    float fullSizePlotDepth = 1.0f;
    float minPaneScale = 0.5f;
    // The waiting coins' label follows the field's coinTextPoint (when it has one), with the
    // production bar this far above it (canvas units).
    float coinTextBarGap = 44.0f;

    static constexpr const char* kUnlockFlagKey = "UnlockField";

    void Init(FieldUnit& unit);
    void Reflash() override;
    void SetID(int id) override;
    void UnlockButton();
    float paneScale() const { return paneScale_; }  // the lock and produce panes' scale now

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FollowField();
    // The lock and produce panes' scale from the plot's size on screen.
    void FitToPlot(const GameCanvas& canvas);
    void PlaceCoinText(const GameCanvas& canvas, glm::vec2 coin);

    float paneScale_ = 1.0f;
    std::string shownCoin_;  // the waiting coins the text was made from
    bool shownParty_ = false;
    std::uint32_t notationShown_ = 0;  // the notation the text was written in
    bool coinShown_ = false;
};
