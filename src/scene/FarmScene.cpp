#include "scene/FarmScene.h"

#include <memory>

#include "core/SavedKeys.h"
#include "economy/DataManager.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayStatistics.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "economy/TimeManager.h"
#include "events/GiftBalloonManager.h"
#include "events/GuideHintManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/Animator.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/AdBuilder.h"
#include "scene/ScreenBuilder.h"
#include "scene/VisitorBuilder.h"
#include "scene/WorldBuilder.h"
#include "services/AnalyticsHelper.h"
#include "services/OnlineConfigHelper.h"
#include "ui/SaveTransfer.h"
#include "visitors/NPCBuffGroupManager.h"
#include "world/AnimalInfo.h"
#include "world/AnimalUnit.h"

namespace {

BuffUnitPtr MakeUnit(const FarmConfig::ShopUnit& unit) {
    return std::make_shared<BuffUnit>(unit.buffObject, unit.buffType, unit.buffValue,
                                      MoneyType::Coin, unit.payValue);
}

Template AnimalTemplate(const std::string& animalName) {
    return Template(animalName, [animalName](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject(animalName, parent);
        root.AddComponent<Animator>();
        root.AddComponent<AnimalInfo>().animalName = animalName;
        root.AddComponent<AnimalUnit>();
        return root;
    });
}

Template FieldTemplate() {
    return Template("Field", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateGameObject("Field", parent);
        FieldUnit& unit = root.AddComponent<FieldUnit>();
        for (int i = 0; i < FarmScene::kAnimalSpots; ++i) {
            GameObject& spot =
                scene.CreateGameObject("AnimalPoint" + std::to_string(i), &root.transform());
            const float column = static_cast<float>(i % 3) - 1.0f;
            const float row = static_cast<float>(i / 3);
            // The rows behind stand a little aside, so the animals there peek out between.
            const float aside = i / 3 == 1 ? 0.6f : 0.0f;
            spot.transform().SetLocalPosition({column * 1.5f + aside, 0.0f, row * 1.15f});
            unit.animalPoints.emplace_back(spot.transform());
        }
        // The coin mark's place: low and in front of the animals, so that even the low view,
        // which squeezes the rows together, keeps it clear of the next row's pane.
        GameObject& coin = scene.CreateGameObject("CoinPoint", &root.transform());
        coin.transform().SetLocalPosition({0.0f, 0.5f, -0.7f});
        unit.coinPoint = coin.transform();
        // The waiting coins' label, just inside the plot's front edge (the plot reaches from
        // 2.1 in front of the field's centre to 2.9 behind it).
        GameObject& text = scene.CreateGameObject("CoinTextPoint", &root.transform());
        text.transform().SetLocalPosition({0.0f, 0.0f, -1.8f});
        unit.coinTextPoint = text.transform();
        return root;
    });
}

}  // namespace

glm::vec3 FarmScene::BuffPostPosition(int index) {
    // Behind the fence between the shop stall and the gift balloon's place.
    return {-2.3f + kBuffPostSpacing * static_cast<float>(index), kBuffPostTop, 19.0f};
}

void FarmScene::Build(Scene& scene, const FarmConfig& config) {
    Scene::BuildScope build(scene);
    // A save the player chose to import takes the old one's place before anything reads it.
    SaveTransfer::ApplyPendingImport();
    // The service facades first: the online settings fetch and the analytics start begin as
    // the scene is built.
    GameObject& services = scene.CreateGameObject("Services");
    services.AddComponent<OnlineConfigHelper>();
    services.AddComponent<AnalyticsHelper>();
    BuildEconomy(scene, config);
    WorldBuilder::Build(scene, config);
    VisitorBuilder::Build(scene, config);
    ScreenBuilder::Build(scene, config);
    AdBuilder::Build(scene);
}

void FarmScene::BuildEconomy(Scene& scene, const FarmConfig& config) {
    Scene::BuildScope build(scene);
    // The save keeps only what differs from a fresh farm.
    PlayerPrefs::UseKeys(&SavedKeys::List());

    GameObject& managers = scene.CreateGameObject("Managers");
    managers.AddComponent<PlayerDataManager>();
    managers.AddComponent<TimeManager>();
    managers.AddComponent<PlayStatistics>();
    DataManager& economy = managers.AddComponent<DataManager>();

    GameObject& shops = scene.CreateGameObject("Shops", &managers.transform());
    ShopCoinDataManager& coinShop = shops.AddComponent<ShopCoinDataManager>();
    for (const FarmConfig::ShopUnit& unit : config.autoProduceList) {
        coinShop.autoProduceList.push_back(MakeUnit(unit));
    }
    for (const FarmConfig::CoinRecord& record : config.coinBuffUnitList) {
        ShopCoinDataManager::CoinBuffUnitValue value;
        value.value = record.value;
        value.buffObject = record.buffObject;
        value.appearCount = record.appearCount;
        value.isOpen = record.isOpen;
        for (const FarmConfig::ShopUnit& unit : record.firstBuffList) {
            value.firstBuffList.push_back(MakeUnit(unit));
        }
        coinShop.coinBuffUnitList.push_back(std::move(value));
    }
    ShopSeedDataManager& seedShop = shops.AddComponent<ShopSeedDataManager>();
    seedShop.textAsset = config.seedShopText;
    seedShop.textAssetName = config.seedShopName;
    economy.shopCoinData = coinShop;
    economy.shopSeedData = seedShop;
    // The shops' effect icons, by BuffType.
    const char* icons[] = {"buff_auto",     "buff_profit",   "buff_seedper",
                           "buff_halftime", "buff_discount", "buff_getseed"};
    for (std::size_t i = 0; i < economy.buffTypeSprite.size(); ++i) {
        economy.buffTypeSprite[i] = Resources::LoadPicture(std::string("Sprites/") + icons[i]);
    }

    // The tutorial's state, one unit per step with its lines and voice clips.
    GuideManager& guide = scene.CreateGameObject("Guide").AddComponent<GuideManager>();
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        GuideManager::GuideUnit& unit =
            guide.unitList.emplace_back(static_cast<GuideManager::Step>(step));
        if (static_cast<std::size_t>(step) < config.guide.size()) {
            const FarmConfig::GuideLines& lines = config.guide[static_cast<std::size_t>(step)];
            unit.talkList = lines.talk;
            for (const std::string& clip : lines.voice) {
                unit.clipList.push_back(Resources::LoadSound("Sounds/" + clip));
            }
        }
    }

    // The helper's hints once the tutorial has said its piece, with their lines.
    GuideHintManager& hints = scene.CreateGameObject("GuideHints").AddComponent<GuideHintManager>();
    for (std::size_t i = 0; i < hints.lines.size() && i < config.guideHints.size(); ++i) {
        hints.lines[i] = config.guideHints[i];
    }

    // The buff posts are the manager's children, standing in a row behind the fence; a guest
    // stands on the post's position (its picture comes with the world).
    GameObject& buffGroup = scene.CreateGameObject("NPCBuffGroup");
    buffGroup.AddComponent<NPCBuffGroupManager>();
    for (int i = 0; i < kBuffPosts; ++i) {
        GameObject& post =
            scene.CreateGameObject("BuffPoint" + std::to_string(i), &buffGroup.transform());
        post.transform().SetLocalPosition(BuffPostPosition(i));
        // Facing the player, so a camera that looks at a guest from its front sees the farm.
        post.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    scene.CreateGameObject("GiftBalloon").AddComponent<GiftBalloonManager>();

    GameObject& fieldGroup = scene.CreateGameObject("FieldGroup");
    FieldGroupManager& group = fieldGroup.AddComponent<FieldGroupManager>();
    group.fieldTemplate = FieldTemplate();
    GameObject& points = scene.CreateGameObject("FieldPoints", &fieldGroup.transform());
    for (std::size_t i = 0; i < config.fields.size(); ++i) {
        const FarmConfig::Field& field = config.fields[i];
        // Rows of three, the nearest row first, left to right.
        GameObject& marker =
            scene.CreateGameObject("FieldPoint" + std::to_string(i), &points.transform());
        const float column = static_cast<float>(i % 3) - 1.0f;
        const float row = static_cast<float>(i / 3);
        marker.transform().SetLocalPosition({column * kFieldSpacing, 0.0f, row * kFieldSpacing});
        group.fieldPoints.emplace_back(marker);

        FieldData data;
        data.ID = static_cast<int>(i);  // its saved values are readable before the first frame
        data.unLockPrice = field.unLockPrice;
        data.seedBasePrice = field.seedBasePrice;
        data.produceCoinBase = field.produceCoinBase;
        data.produceTimeBase = field.produceTimeBase;
        data.animalList.push_back({AnimalTemplate(field.animalName), field.animalName});
        group.fieldDataList.push_back(std::move(data));
    }
}
