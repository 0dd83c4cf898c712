#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/l10n/LocalText.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "visitors/NPCAnimalType.h"
#include "visitors/NPCInfo.h"
#include "world/VisitorSprite.h"

class GameObject;

// A visitor's identity and its looks: which skin its figure wears and which of the figure's
// hats, weapons and accessories it shows (each a child object, hidden unless chosen), its name
// and what it says when tapped.
class NPCExteriorController : public Component {
public:
    NPCAnimalType animalType = NPCAnimalType::Dog;  // the figure of this template
    Ref<VisitorSprite> skinMesh;                    // the figure's drawn body
    std::vector<VisitorSprite::Skin> skinMaterials;
    std::vector<Ref<GameObject>> hatList;
    std::vector<Ref<GameObject>> weaponList;
    std::vector<Ref<GameObject>> accessoryList;

    // This visitor's identity; its figure is the template's from creation on.
    NPCInfo info;

    // A new visitor: every part hidden, a random skin, each of hat, weapon and accessory worn
    // with even odds (a random one of its kind), then a random name and talk group.
    void SetRandom();
    // A visitor rebuilt from its identity line: every part hidden, then the look shown. A line
    // that no identity could have written changes nothing (false).
    bool SetInfo(std::string_view line);
    // Shows info's skin and parts; hides nothing itself (callers hide every part first). A skin
    // or part the figure does not have (a saved visitor from content that since shrank) shows
    // the first skin, or no part of that kind.
    void ReflashExterior();
    void GetRandomNameAndTalk();
    void HideAllParts();

    // What the visitor says when tapped, as "name：line", walking and on a buff post. The talk
    // group index is first brought into the table (and kept so).
    std::string walkTalk();
    std::string buffTalk();
    // The same as the player reads them, in any language ("{0}：{1}" with the name and line).
    LocalText walkTalkText();
    LocalText buffTalkText();
    static constexpr const char* kTalkFormat = "{0}：{1}";

protected:
    void Awake() override;

private:
    LocalText Say(bool onPost);
};
