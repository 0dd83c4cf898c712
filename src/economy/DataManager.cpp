/*
 * Works out what the player's coins are worth in seeds and carries out the sale that trades them
 * in. The static figures build on one another: the wallet's total plus the coins lying in open
 * fields gives the seeds on offer, and the seed rate times the seeds held gives the bonus factor.
 * The sale uses the same figures, then resets the shops, the fields and the wallet through their
 * own managers.
 */
#include "economy/DataManager.h"

#include "economy/FieldGroupManager.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "economy/ShopCoinDataManager.h"
#include "economy/ShopSeedDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Input.h"

std::string DataManager::CurrentTotalCoins() {
    std::string total = PlayerDataManager::PlayerTotalCoins();
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        for (FieldData& data : group->fieldDataList) {
            if (data.IsOpen()) {
                total = StringMath::GetStringAdd(total, data.currentCoin());
            }
        }
    }
    return total;
}

std::string DataManager::CanGetSeedCount() {
    // The division drops the remainder: 250000000 coins give 2 seeds, and 99999999 give none.
    return StringMath::GetStringDivide(CurrentTotalCoins(), kCoinsPerSeed);
}

std::string DataManager::ShopSeedAddMarkNumber() {
    return StringMathShow::GetMarkStringMultiply(
        StringMathShow::FloatToText(PlayerDataManager::shopSeedPer()),
        PlayerDataManager::PlayerSeedsMarkNumber());
}

std::string DataManager::ShopSeedAddStringNumber() {
    if (!PlayerDataManager::HaveSeed()) {
        return "0";  // no seeds, no bonus (and no mark arithmetic every frame for it)
    }
    return StringMathShow::MarkToNumberString(ShopSeedAddMarkNumber());
}

bool DataManager::ShopCanBuy() {
    DataManager* manager = Instance();
    if (manager == nullptr) {
        return false;
    }
    // Either shop may be unset, so each is tested before it is asked; the seed shop is asked only
    // when the coin shop has nothing affordable.
    if (manager->shopCoinData && manager->shopCoinData->CanBuyFirst()) {
        return true;
    }
    return manager->shopSeedData && manager->shopSeedData->CanBuyFirst();
}

void DataManager::CleanData() {
    if (shopCoinData) {
        for (const BuffUnitPtr& unit : shopCoinData->shopCoinUnitList) {
            unit->CleanData();
        }
    }
    if (shopSeedData) {
        shopSeedData->CleanData();  // every unit of its list, its generated offers at once
    }
    if (FieldGroupManager* group = FieldGroupManager::Instance()) {
        group->CleanData();
    }
    PlayerDataManager::CleanData();
}

void DataManager::SellAllCoinToSeed() {
    // The gain is counted from the coins, so it has to be worked out and stored before CleanData
    // resets the wallet and the fields.
    std::string seeds =
        StringMath::GetStringAdd(PlayerDataManager::PlayerSeeds(), CanGetSeedCount());
    PlayerDataManager::SetPlayerSeeds(std::move(seeds));
    CleanData();
}

void DataManager::Update() {
    // Development shortcut: M doubles the coins.
    if (Input::GetKeyDown("m")) {
        PlayerDataManager::AddCoin(PlayerDataManager::PlayerCoins());
    }
}
