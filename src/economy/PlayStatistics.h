#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class TimeManager;

// The farm's records for the statistics page, kept in the save: the time played (real seconds
// with the game open, counted here) and away (the clock's credits for time closed), the coins
// earned over every farm, the seeds every sale gave, the best seeds per hour, and the last
// sales: when, how long the farm had run (on the wall clock, time away included: the farm
// earns then too) and the seeds it gave.
//
// Everything but the counting of time played is class-wide and works on the save alone. A
// damaged record reads as none and is logged once; nothing here ever stops the game.
class PlayStatistics : public SingletonComponent<PlayStatistics> {
public:
    static constexpr const char* kPlaySecondsKey = "StatPlaySeconds";
    static constexpr const char* kAwaySecondsKey = "StatAwaySeconds";
    static constexpr const char* kFarmStartKey = "StatFarmStart";
    static constexpr const char* kCoinsBeforeKey = "StatCoinsBefore";
    static constexpr const char* kSeedsAllKey = "StatSeedsAll";
    static constexpr const char* kBestSaleKey = "StatBestSale";
    static constexpr const char* kSalesKey = "StatSales";
    // The sales kept: the newest this many.
    static constexpr std::size_t kMaxSales = 100;

    // One sale, saved as "when;seconds;seeds" (one a line in StatSales).
    struct Sale {
        std::string when;          // the clock's stamp of the sale (TimeManager::GetTimeStamp)
        std::int64_t seconds = 0;  // how long that farm ran, 0 or more
        std::string seeds;         // what it gave, a decimal string

        std::string Line() const;
        // The sale of a saved line; none for one that is not a sale.
        static std::optional<Sale> Read(std::string_view line);
        // Seeds per hour in tenths, truncated: seeds × 36000 ÷ seconds (a farm that ran less
        // than a second counts one).
        std::string TenthsPerHour() const;
        // Whether this sale gave more seeds per hour than `other`, exactly.
        bool FasterThan(const Sale& other) const;
    };

    static int PlaySeconds();
    static int AwaySeconds();
    // Over every farm since the records began, and in this farm (the wallet's total).
    static std::string CoinsEarnedInAll();
    static std::string SeedsEarnedInAll();
    static std::optional<Sale> BestSale();
    // The sales kept, oldest first.
    static std::vector<Sale> Sales();
    // How long this farm has run (0 before its start is known).
    static std::int64_t FarmSeconds();

    // A sale is about to happen: `seeds` it gives and `farmCoins` the coins this farm earned.
    // It is recorded (the oldest beyond kMaxSales dropped), and the next farm starts now.
    static void RecordSale(std::string_view seeds, std::string_view farmCoins);
    // Seconds credited for time away.
    static void AddAway(int seconds);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Adds to an integer count of seconds, stopping at the largest int.
    static void AddSeconds(const char* key, std::int64_t seconds);

    Ref<TimeManager> clock_;
    std::uint32_t listener_ = 0;
    float uncounted_ = 0.0f;  // real seconds played not yet in the save
};
