// Fuzz target for the farm's JSON content. The input is read both as fields.json and as
// coin_shop.json (one object may carry "fields", "autoProduceList" and "coinBuffUnitList"
// at once); each reader must either give records the game can use or refuse the text with a
// ContentError naming the file and a line of the text. Content both readers accept must then
// survive a short game. Anything else, another exception, a crash, a sanitizer report or a
// broken invariant, is a finding.
//
// Built by scripts/fuzz with libFuzzer; the scene tests run the same entry on the seed corpus
// and on seeded mutations of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFarm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace FuzzFarm;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FarmConfig config = Content();
    bool fieldsRead = false;
    try {
        config.fields = FarmConfig::ParseFields(text, "fields.json");
        Require(config.fields.size() == FarmConfig::kFieldCount, "nine fields");
        fieldsRead = true;
    } catch (const ContentError& error) {
        CheckRefusal(error, text, "fields.json");
    }
    bool shopRead = false;
    try {
        FarmConfig::ParseCoinShop(text, "coin_shop.json", config);
        Require(config.autoProduceList.size() == FarmConfig::kFieldCount, "nine auto units");
        bool allFields = false;
        for (const FarmConfig::CoinRecord& record : config.coinBuffUnitList) {
            allFields = allFields || record.buffObject == BuffObject::FieldAll;
        }
        Require(allFields, "an all-fields record");
        shopRead = true;
    } catch (const ContentError& error) {
        CheckRefusal(error, text, "coin_shop.json");
        config.autoProduceList = Content().autoProduceList;
        config.coinBuffUnitList = Content().coinBuffUnitList;
    }
    if (fieldsRead || shopRead) {
        Play(config);
    }
    return 0;
}
