#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"

// The player's wallet: coins in hand, total coins earned since the last sale, seeds, and the
// seed bonus rate, each kept in the settings store ("Coints" is how the save spells it) and
// cached on the single instance. Every change of the coins is announced to the listeners (the
// HUD, every field).
//
// All operations are class-wide. Without a wallet in the scene they read and write the store
// directly (no cache, no announcement), so nothing is lost.
class PlayerDataManager : public SingletonComponent<PlayerDataManager> {
public:
    using CoinListener = std::function<void(const std::string& coins)>;
    using ListenerId = std::uint32_t;

    static constexpr const char* kCoinsKey = "PlayerCoints";
    static constexpr const char* kTotalCoinsKey = "PlayerTotalCoints";
    static constexpr const char* kSeedsKey = "PlayerSeeds";
    static constexpr const char* kSeedPerKey = "shopSeedPer";
    static constexpr float kDefaultSeedPer = 0.02f;

    static const std::string& PlayerCoins();
    static void SetPlayerCoins(std::string value);
    static std::string PlayerCoinsMarkNumber();

    // Not cached: read from the store at every access.
    static std::string PlayerTotalCoins();
    static void SetPlayerTotalCoins(std::string_view value);

    // Coins and total coins grow by addNumber; the listeners hear the new coins.
    static void AddCoin(std::string_view addNumber);

    static const std::string& PlayerSeeds();
    static void SetPlayerSeeds(std::string value);
    static std::string PlayerSeedsMarkNumber();

    // Class-wide, survives scene loads once read (reread in a new run of the application).
    static float shopSeedPer();
    static void SetShopSeedPer(float value);
    // Forgets the class-wide rate, as a new run would (after the save was replaced).
    static void ForgetCachedSeedPer() { shopSeedPer_ = -1.0f; }

    static bool HaveCoinOrSeed();
    static bool HaveSeed();

    // The reset of a sale: coins "0" (announced), total "0", rate 0.02; seeds stay.
    static void CleanData();

    // Coin-change listeners, on the instance.
    ListenerId AddCoinsChangeListener(CoinListener listener);
    void RemoveCoinsChangeListener(ListenerId id);

protected:
    void OnDestroy() override;

private:
    struct Listener {
        ListenerId id;
        CoinListener call;
    };

    void Announce(const std::string& value);

    std::vector<Listener> onCoinsChange;
    ListenerId nextListener = 1;
    std::string coins;  // empty until first read
    std::string seeds;  // empty until first read

    static inline float shopSeedPer_ = -1.0f;
    static inline std::uint64_t shopSeedPerSession_ = 0;
};
