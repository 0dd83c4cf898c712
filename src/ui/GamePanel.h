#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class FieldPaneUnit;
class FieldUnit;
class GameHudPane;
class GameObject;
class UIView;

// The main game panel: the HUD and one pane over every field, made from the pane template.
class GamePanel : public Component {
public:
    UIView* uIView = nullptr;
    Ref<GameObject> fieldPaneClone;  // the template pane, inactive once the panel starts
    Ref<GameHudPane> hudPane;

    void Show();
    // A new pane for the field, beside the template; nullptr without a template.
    FieldPaneUnit* CreateFieldPane(FieldUnit& fieldUnit);

protected:
    void Awake() override;
    void Start() override;
};
