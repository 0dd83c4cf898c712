#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class Button;
class FieldUnit;
class GameObject;
class Image;
class Text;
class Transform;

// A field's pane in the upgrade mode: sells the field's animals in the selected batch (one,
// ten, up to the next level, as many as affordable), with the animal's model standing on it.
class FieldUpgradePane : public Component {
public:
    Ref<Text> addCountText;
    Ref<Text> seedCountText;
    Ref<Image> seedBar;
    Ref<Text> needCoinText;
    Ref<Button> upgradeButton;
    Ref<Transform> animalPoint;
    // The picture of each field's animal, by field index, drawn beside the model.
    Ref<Image> animalImage;
    std::vector<std::string> animalSprites;

    // The key of the caption before the animal count, looked up in the player's language.
    static constexpr const char* kSeedCountCaption = "数量：{0}";
    static constexpr const char* kTipFormat = "{0}的生产时间减半";
    static constexpr float kTipSeconds = 3.0f;

    void Show(FieldUnit& unit);
    void Reflash();
    void CreateAnimal();
    void CreateAnimalFlyEffect();
    void UpGradeEffect();
    void UpGradeButton();

    int addSeedCount() const { return addSeedCount_; }
    const std::string& payPrice() const { return payPrice_; }
    GameObject* animal() const { return animal_.Get(); }

protected:
    void Update() override;

private:
    GameObject* CopyAnimal();

    Ref<FieldUnit> fieldUnit;
    Ref<GameObject> animal_;
    int addSeedCount_ = 0;
    std::string payPrice_ = "0";
};
