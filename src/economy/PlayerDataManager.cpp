#include "economy/PlayerDataManager.h"

#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"

namespace {

constexpr float kMaxSeedPer = 1.0e30f;

bool IsNonZero(const std::string& amount) {
    return !amount.empty() && amount != "0";
}

// A stored amount that is not a decimal string (a damaged save) reads as the default, and
// the store's log says so.
std::string ReadAmount(const char* key) {
    return PlayerPrefs::GetDecimal(key, "0");
}

}  // namespace

const std::string& PlayerDataManager::PlayerCoins() {
    PlayerDataManager* wallet = Instance();
    if (wallet == nullptr) {
        static std::string uncached;
        uncached = ReadAmount(kCoinsKey);
        return uncached;
    }
    if (wallet->coins.empty()) {
        wallet->coins = ReadAmount(kCoinsKey);
    }
    return wallet->coins;
}

void PlayerDataManager::SetPlayerCoins(std::string value) {
    PlayerPrefs::SetString(kCoinsKey, value);
    PlayerPrefs::Save();
    PlayerDataManager* wallet = Instance();
    if (wallet == nullptr) {
        return;
    }
    wallet->coins = std::move(value);
    wallet->Announce(wallet->coins);
}

std::string PlayerDataManager::PlayerCoinsMarkNumber() {
    return StringMathShow::NumberToMarkString(PlayerCoins());
}

std::string PlayerDataManager::PlayerTotalCoins() {
    return ReadAmount(kTotalCoinsKey);
}

void PlayerDataManager::SetPlayerTotalCoins(std::string_view value) {
    PlayerPrefs::SetString(kTotalCoinsKey, value);
    PlayerPrefs::Save();
}

void PlayerDataManager::AddCoin(std::string_view addNumber) {
    // The amount may be a view of the coins themselves (the M shortcut doubles them), which
    // setting the coins overwrites: keep a copy for the total.
    const std::string amount(addNumber);
    SetPlayerCoins(StringMath::GetStringAdd(PlayerCoins(), amount));
    SetPlayerTotalCoins(StringMath::GetStringAdd(PlayerTotalCoins(), amount));
}

const std::string& PlayerDataManager::PlayerSeeds() {
    PlayerDataManager* wallet = Instance();
    if (wallet == nullptr) {
        static std::string uncached;
        uncached = ReadAmount(kSeedsKey);
        return uncached;
    }
    if (wallet->seeds.empty()) {
        wallet->seeds = ReadAmount(kSeedsKey);
    }
    return wallet->seeds;
}

void PlayerDataManager::SetPlayerSeeds(std::string value) {
    PlayerPrefs::SetString(kSeedsKey, value);
    PlayerPrefs::Save();
    if (PlayerDataManager* wallet = Instance()) {
        wallet->seeds = std::move(value);
    }
}

std::string PlayerDataManager::PlayerSeedsMarkNumber() {
    return StringMathShow::NumberToMarkString(PlayerSeeds());
}

float PlayerDataManager::shopSeedPer() {
    // The rate is class-wide and survives scene loads; a new run of the application (a new
    // engine) reads it afresh, as a restarted process would.
    if (shopSeedPerSession_ != Engine::Session()) {
        shopSeedPer_ = -1.0f;
        shopSeedPerSession_ = Engine::Session();
    }
    if (shopSeedPer_ < 0.0f) {
        shopSeedPer_ = PlayerPrefs::GetFloat(kSeedPerKey, kDefaultSeedPer);
        // A negative, NaN or infinite rate from a damaged save, or one so large that the bonus
        // (the rate times the seeds' number part, below 1000) leaves the float range and every
        // field's output fails to compute.
        if (!(shopSeedPer_ >= 0.0f && shopSeedPer_ <= kMaxSeedPer)) {
            PlayerPrefs::ReportOddValue(
                kSeedPerKey, StringMathShow::FloatToText(shopSeedPer_) + ", outside 0 to 1e30",
                StringMathShow::FloatToText(kDefaultSeedPer));
            shopSeedPer_ = kDefaultSeedPer;
        }
    }
    return shopSeedPer_;
}

void PlayerDataManager::SetShopSeedPer(float value) {
    shopSeedPerSession_ = Engine::Session();
    shopSeedPer_ = value;
    PlayerPrefs::SetFloat(kSeedPerKey, value);
    PlayerPrefs::Save();
}

bool PlayerDataManager::HaveCoinOrSeed() {
    return IsNonZero(PlayerCoins()) || HaveSeed();
}

bool PlayerDataManager::HaveSeed() {
    return IsNonZero(PlayerSeeds());
}

void PlayerDataManager::CleanData() {
    SetPlayerCoins("0");
    SetPlayerTotalCoins("0");
    SetShopSeedPer(kDefaultSeedPer);
}

PlayerDataManager::ListenerId PlayerDataManager::AddCoinsChangeListener(CoinListener listener) {
    ListenerId id = nextListener++;
    onCoinsChange.push_back({id, std::move(listener)});
    return id;
}

void PlayerDataManager::RemoveCoinsChangeListener(ListenerId id) {
    for (auto it = onCoinsChange.begin(); it != onCoinsChange.end(); ++it) {
        if (it->id == id) {
            onCoinsChange.erase(it);
            return;
        }
    }
}

void PlayerDataManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    onCoinsChange.clear();
}

void PlayerDataManager::Announce(const std::string& value) {
    // A listener may add or remove listeners while it is told: tell a snapshot.
    std::vector<Listener> snapshot = onCoinsChange;
    std::string announced = value;
    for (Listener& listener : snapshot) {
        if (listener.call) {
            listener.call(announced);
        }
    }
}
