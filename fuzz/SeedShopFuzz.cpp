// Fuzz target for the seed shop's table. Any text must either give rows the shop can sell or
// be refused with a ContentError naming the file and a line of the text; rows that were
// accepted must then survive a short game (bought, applied, shown, sold off). Anything else,
// a crash, a sanitizer report or a broken invariant, is a finding.
//
// Built by scripts/fuzz with libFuzzer; the economy tests run the same entry on the seed
// corpus and on seeded mutations of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFarm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace FuzzFarm;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = "seed_shop.txt";
    std::vector<BuffUnitPtr> rows;
    try {
        rows = ShopSeedDataManager::ParseTable(text, name);
    } catch (const ContentError& error) {
        CheckRefusal(error, text, name);
        return 0;
    }
    Require(static_cast<int>(rows.size()) <= LineCount(text), "at most one row a line");
    for (const BuffUnitPtr& row : rows) {
        Require(row->moneyType == MoneyType::Seed, "seed-shop rows cost seeds");
        Require(IsNormalisedDecimal(row->payNumber()), "a row's price is a decimal number");
    }
    if (rows.empty()) {
        return 0;  // nothing of the text reaches the game
    }
    FarmConfig config = Content();
    config.seedShopText = text;
    Play(config);
    return 0;
}
