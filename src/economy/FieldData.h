#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Template.h"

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
    std::string KeyOf(std::string_view name) const;
    float PeriodBase();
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
    std::string key_;  // "FieldData" + ID, rebuilt when ID changes
    int keyFor_ = -1;
};
