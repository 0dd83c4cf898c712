#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"
#include "platform/store/SettingsStore.h"

class LightShakePopup;
class PopUpPanel;
class PrivacePanel;
class RoundPopup;
class Scene;
class TipPanel;

// The shared canvas over the game canvas, carrying the popups any part of the game may raise:
// the privacy notice, the message box, the tip strip, the waiting indicator and the flash.
// When it starts (every scene load) it shows the privacy notice while that is due, and once
// the message box about the save when the store had to restore a backup or cannot save; during
// play the message box tells once that saving stopped, and once that it works again.
// PopupLayout (scene/) builds it.
class PublicCanvas : public SingletonComponent<PublicCanvas> {
public:
    static constexpr int kSortingOrder = 100;  // over the game canvas

    Ref<PrivacePanel> privacePanel;
    Ref<PopUpPanel> popUpPanel;
    Ref<RoundPopup> roundPopup;
    Ref<TipPanel> tipPanel;
    Ref<LightShakePopup> lightShakePopup;

    // What the player is told about the save, or nullptr when there is nothing: the Chinese
    // text, which is also its key in the language tables.
    static const char* SaveNoticeText(SettingsStore::Notice::Kind kind);

protected:
    void Start() override;

private:
    void Update() override;
    void TellSaveNotice();
};
