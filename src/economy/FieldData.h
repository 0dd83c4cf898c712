#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/object/Template.h"

// An animal a field can show: the template its animals are copied from, and its display name
// (the template's AnimalInfo carries the same name; it is kept here too so the shops can name
// the animal without building a copy).
struct FieldAnimal {
    Template prefab;
    std::string animalName;
};

// The economy of one field: unlocked or not, its animals ("seeds") and level, what the next
// animals cost, its production period and output, and the coins waiting on it. Every frame
// DataUpdate advances its production clock; a manual field then holds one period's output
// until collected, an automatic one adds every completed period's output.
//
// Saved values live under "FieldData" + ID + name, cached here; every write is saved at once.
// The keys are built once per ID (the first access after ID is set), so a frame builds none.
class FieldData {
public:
    // Configured.
    int ID = 0;
    std::string unLockPrice = "0";      // mark number
    std::string seedBasePrice = "1";    // mark number
    std::string produceCoinBase = "1";  // mark number
    float produceTimeBase = 1.0f;       // seconds
    std::vector<FieldAnimal> animalList;
    float minTime = 0.5f;

    // Time accrued in the current period; never saved.
    float cdTime = 0.0f;

    // The most animals a field holds: prices up to a hundred animals ahead stay in range, and
    // the level it gives (a halving per hundred animals) keeps an automatic field's exact count
    // of periods per frame to some 30 000 digits (at a billion it was three million, seconds of
    // work every frame). The shops give at most a million at a time.
    static constexpr int kMaxSeedCount = 10'000'000;
    // The most bought halvings a field counts (the shops sell a handful; a float period is
    // gone after some 150): a damaged save beyond it neither overflows the halving count nor
    // makes every period count a number of millions of digits.
    static constexpr int kMaxHalfTimes = 1000;

    static int LevelNeedCount(int level);

    std::string Key() const { return "FieldData" + std::to_string(ID); }

    bool IsOpen() const;
    void SetIsOpen(bool value);
    bool IsAutoProduce() const;

    int SeedCount();
    void SetSeedCount(int value);
    int CurrentLevel();
    int CurrentLevelLeaveSeedCount();
    int GetNextLevelCurrentNeedSeedCount();

    const std::string& shopProduceMultiply();
    void SetShopProduceMultiply(std::string value);
    int shopProduceHalfTimes();
    void SetShopProduceHalfTimes(int value);
    float shopReducePricePer();
    void SetShopReducePricePer(float value);

    // The production period: the base, a third of it while the player holds seeds, halved
    // once per level and per bought halving.
    float produceTime();
    // Levels plus bought halvings: produceTime is the base (or its third) times 2^-this.
    int produceHalvings();
    std::string produceCoinNumber();
    std::string produceSpeedMarkNumber();
    std::string produceSpeedStringNumber();
    // Coins per second were the field producing automatically, whether it does or not (what
    // its automatic production would pay).
    std::string autoProduceSpeedMarkNumber();
    float produceBarPer();

    const std::string& currentCoin();
    void SetCurrentCoin(std::string value);
    bool haveCoin();
    std::string currentCoinReal();
    std::string currentCoinMarkNumber();
    std::string unLockPriceNumber() const;

    int currentAnimalID() const;
    void SetCurrentAnimalID(int value);
    // The shown animal; requires a non-empty animalList.
    const FieldAnimal& currentAnimal() const;

    std::string GetSeedPriceUnit(int seedIndex);
    std::string GetCurrentSeedPrice();
    std::string GetCurrentNextIndexPrice(int count);
    std::string GetNextTenIndexPrice();
    std::string GetNextLevelNeedPrice();
    void GetMaxAddIndexAndPrice(int& addCount, std::string& needPrice);

    void DataUpdate();
    void GetCoin();
    void AddTimeCoin(int secPass);
    void CleanData();

    // How many whole periods fit in `accrued` seconds, exactly (a decimal string), and the
    // time left over. The period is base × 2^-halvings; no loop, whatever the size.
    static std::string PeriodCount(float accrued, float base, int halvings, float& leftover);

private:
    // The saved values of a field, by the name their key ends with.
    enum class Saved : std::uint8_t {
        IsOpen,
        SeedCount,
        ShopProduceMultiply,
        ShopProduceHalfTimes,
        ShopReducePricePer,
        CurrentCoin,
        AnimalID,
        Count
    };

    // "FieldData" + ID + the value's name, built when ID changed since the last call.
    const std::string& KeyOf(Saved name) const;
    float PeriodBase();
    // produceCoinNumber, remade only when one of its inputs changed since the last call.
    const std::string& ProduceCoin();
    // Adds `amount` × `count` to the waiting coins.
    void AddToCurrentCoin(const std::string& amount, const std::string& count);

    std::string _currentCoin;
    int _seedCount = -1;
    std::string _shopProduceMultiply;
    int _shopProduceHalfTimes = -1;
    float _shopReducePricePer = -1.0f;

    // The configured base output as a decimal string, and the text it was made from.
    std::string produceCoinBaseNumber_;
    std::string produceCoinBaseFor_;

    // Prices of single animals by seed index, kept while the base price and the price factor
    // they were worked out from stay the same: the upgrade panes ask for the same hundred
    // again after every purchase and every change of kind. Emptied when it grows past a few
    // hundred panes' worth.
    std::unordered_map<int, std::string> prices_;
    std::string pricesBase_;
    float pricesFactor_ = -1.0f;
    std::string pricesFactorText_;

    // The unlock price as a decimal string, and the text it was made from.
    mutable std::string unLockPriceNumber_;
    mutable std::string unLockPriceFor_;

    // The last output per period and the inputs it was made from (the base is above).
    std::string produceCoin_;
    bool produceCoinValid_ = false;
    int produceCoinSeeds_ = 0;
    std::string produceCoinMultiply_;
    std::string produceCoinBuff_;
    std::string produceCoinBonus_;

    mutable std::string keys_[static_cast<std::size_t>(Saved::Count)];
    mutable int keysFor_ = 0;
    mutable bool keysBuilt_ = false;
};
