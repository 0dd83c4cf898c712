// Shared by the content fuzz entries: checks on a ContentError, and a short game played on
// content that loaded, so a record that passes the loader but fails later is a finding too.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ContentError.h"
#include "economy/DataManager.h"
#include "economy/FieldData.h"
#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "numbers/StringMath.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"

namespace FuzzFarm {

inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline bool IsNormalisedDecimal(std::string_view s) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) {
        return false;
    }
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Lines of a text whose lines end in LF, CR or CR LF.
inline int LineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

// A refusal names the file and a line of the text, in that order, before its reason.
inline void CheckRefusal(const ContentError& error, std::string_view text,
                         const std::string& name) {
    Require(error.file() == name, "the error names the file");
    Require(error.line() >= 1 && error.line() <= LineCount(text),
            "the error's line is in the text");
    const std::string prefix = name + ":" + std::to_string(error.line()) + ": ";
    Require(std::string_view(error.what()).substr(0, prefix.size()) == prefix,
            "the message starts with file:line:");
}

// Good content of every kind, for the parts a fuzz entry does not vary.
inline FarmConfig Content() {
    FarmConfig config;
    const char* names[] = {"小鸡", "小兔", "小猪", "小羊", "小鸭", "奶牛", "山羊", "小马", "熊猫"};
    for (int i = 0; i < FarmConfig::kFieldCount; ++i) {
        config.fields.push_back({i == 0 ? "0" : "1K", "10", "5", 2.0f, names[i], ""});
        config.autoProduceList.push_back(
            {static_cast<BuffObject>(i), BuffType::AutoProduce, "", std::to_string(100 * (i + 1))});
    }
    config.coinBuffUnitList.push_back({2.5f, BuffObject::FieldAll, 0, true, {}});
    config.coinBuffUnitList.push_back({7.0f, BuffObject::Field3, 0, false, {}});
    config.seedShopText = "FieldAll;1;Profit;2\nField1;2;GetSeed;10\nFieldAll;3;SeedPer;2\n";
    return config;
}

// Buys what a shop lists, paying from the wallet like the shop screens do.
inline void BuyListed(const std::vector<BuffUnitPtr>& listed, bool withSeeds) {
    const std::vector<BuffUnitPtr> units = listed;  // buying changes the list
    for (const BuffUnitPtr& unit : units) {
        unit->describe();
        unit->buffValueShow();
        unit->removeMarkValue();
        const std::string& price = unit->payNumber();
        Require(IsNormalisedDecimal(price), "a price is a decimal number");
        const std::string& wallet =
            withSeeds ? PlayerDataManager::PlayerSeeds() : PlayerDataManager::PlayerCoins();
        if (StringMath::CompareTwoStringNum(wallet, price) < 0) {
            continue;
        }
        std::string rest = *StringMath::GetStringSub(wallet, price);
        if (withSeeds) {
            PlayerDataManager::SetPlayerSeeds(std::move(rest));
        } else {
            PlayerDataManager::SetPlayerCoins(std::move(rest));
        }
        unit->Buy();
    }
}

// A rich player opens every field, buys animals and everything both shops list a few times
// over, plays some frames, sells for seeds and plays on after the reload. Nothing may throw
// or fail in a frame.
inline void Play(const FarmConfig& config) {
    HeadlessRunner run;
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrame();
    PlayerDataManager::SetPlayerCoins("1" + std::string(80, '0'));
    PlayerDataManager::SetPlayerSeeds("1" + std::string(40, '0'));
    FieldGroupManager& group = *FieldGroupManager::Instance();
    for (const Ref<FieldUnit>& unit : group.unitList) {
        unit->SetOpen();
        FieldData& field = *unit->fieldData;
        field.unLockPriceNumber();
        field.GetNextTenIndexPrice();
        field.GetNextLevelNeedPrice();
        int count = 0;
        std::string price;
        field.GetMaxAddIndexAndPrice(count, price);
        field.SetSeedCount(field.SeedCount() + count);
    }
    DataManager& economy = *DataManager::Instance();
    for (int round = 0; round < 3; ++round) {
        BuyListed(economy.shopCoinData->firstTenShopCoinList(), false);
        BuyListed(economy.shopSeedData->firstTenShopSeedList(), true);
        BuyListed(economy.shopCoinData->autoProduceList, false);
        run.RunFrames(2);
    }
    for (const Ref<FieldUnit>& unit : group.unitList) {
        FieldData& field = *unit->fieldData;
        Require(IsNormalisedDecimal(field.produceCoinNumber()), "output is a decimal number");
        field.produceSpeedMarkNumber();
        field.currentCoinMarkNumber();
        field.produceBarPer();
        unit->GetCoin();
    }
    group.produceSpeedMarkNumber();
    DataManager::ShopCanBuy();
    economy.SellAllCoinToSeed();
    run.ReloadScene();
    run.RunFrames(2);
    Require(!run.log().Contains(LogLevel::Error, "failed"), "no frame hook failed");
    Require(IsNormalisedDecimal(PlayerDataManager::PlayerSeeds()), "seeds are a decimal number");
}

}  // namespace FuzzFarm
