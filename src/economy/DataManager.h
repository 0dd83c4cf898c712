#pragma once

#include <array>
#include <string>

#include "core/SingletonComponent.h"
#include "economy/BuffUnit.h"
#include "platform/engine/Picture.h"
#include "platform/engine/object/Ref.h"

class ShopCoinDataManager;
class ShopSeedDataManager;

// The economy manager: holds the two shops and the economy-wide figures the shops and screens
// need (current total coins, seeds a sale would give, the seed bonus, whether anything is
// affordable) and performs the sale of all animals.
class DataManager : public SingletonComponent<DataManager> {
public:
    // The buff record of both shops, under the name the game gives it.
    using BuffUnit = ::BuffUnit;

    Ref<ShopCoinDataManager> shopCoinData;
    Ref<ShopSeedDataManager> shopSeedData;
    std::array<Picture, 6> buffTypeSprite{};  // one icon per BuffType

    // Total coins plus the uncollected coins of every open field (no party doubling).
    static std::string CurrentTotalCoins();
    // One seed per hundred million coins of CurrentTotalCoins, rounded down.
    static constexpr const char* kCoinsPerSeed = "100000000";
    static std::string CanGetSeedCount();
    // shopSeedPer × seeds in mark notation; its whole part is the bonus factor k.
    static std::string ShopSeedAddMarkNumber();
    static std::string ShopSeedAddStringNumber();
    // Something in either shop is affordable (false while there is no manager).
    static bool ShopCanBuy();

    // The reset of a sale: both shops' bought flags, the fields, the wallet.
    void CleanData();
    // Seeds grow by CanGetSeedCount, then everything is reset. The caller reloads the scene.
    void SellAllCoinToSeed();

protected:
    void Update() override;
};
