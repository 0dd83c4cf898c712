#pragma once

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class ShopLinePane;
class UIView;

// The shop: a row of offers paid in coins and a row paid in seeds.
class ShopPanel : public Component {
public:
    UIView* view = nullptr;
    Ref<ShopLinePane> coinPane;
    Ref<ShopLinePane> seedPane;

    void Show();
    void Close();

protected:
    void Awake() override;
};
