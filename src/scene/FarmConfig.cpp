/*
 * Reads the farm's content from disk and checks it before any of it is used, turning a failed
 * check into a ContentError with a file name and a line. Load drives the work: it reads each file
 * whole, passes the text to that file's parser or checker, and returns the filled config. The JSON
 * parsers share one path: ParseJson builds the tree, then Records walks one named array in it and
 * ties each failure to the line of the element at fault. The plain text files are kept as raw text
 * and are only tried out here with the readers of the classes they belong to.
 */
#include "scene/FarmConfig.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "economy/ContentError.h"
#include "economy/ShopSeedDataManager.h"
#include "events/GuideHintManager.h"
#include "events/GuideManager.h"
#include "numbers/StringMathShow.h"
#include "scene/JsonLines.h"
#include "visitors/NPCTalkDataManager.h"

namespace {

using nlohmann::json;

// The largest float is about 3.4e38, so a number part of 1e30 can still be multiplied by about
// 3.4e8 before it overflows to infinity.
constexpr float kMaxSeedBaseNumber = 1e30f;

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they stand on disk, so carriage returns also reach the
    // parsers.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path.string(), 0, "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json ParseJson(const std::string& text, const std::string& name) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        // The parser counts bytes from 1 while LineOf takes an offset from 0, so byte 1 becomes
        // offset 0. The test for 0 keeps the unsigned subtraction from wrapping to a huge offset.
        throw ContentError(name, JsonLines::LineOf(text, error.byte > 0 ? error.byte - 1 : 0),
                           std::string("not JSON: ") + error.what());
    } catch (const json::out_of_range& error) {
        // A number beyond a double's range; the reader does not say where it stands.
        const std::size_t at = JsonLines::OverflowingNumber(text);
        throw ContentError(name, at == std::string::npos ? 1 : JsonLines::LineOf(text, at),
                           std::string("a number out of range: ") + error.what());
    } catch (const json::exception& error) {
        // This handler takes the base class of the two above, so it must stay last or it would
        // catch their errors and lose the line.
        throw ContentError(name, 1, std::string("not JSON: ") + error.what());
    }
}

// Reads the records of one array, reporting each failure at its record's line.
class Records {
public:
    // Keeps a pointer into root instead of a copy, so the caller's tree must outlive this object
    // and stay unchanged. Every parser here holds both as locals, with root declared first.
    Records(const std::string& text, const std::string& name, const json& root, const char* key)
        : name_(name), lines_(JsonLines::ElementLines(text, key)) {
        // The order of the tests matters: indexing a const json object with a missing key is
        // undefined behaviour, so contains must come before root[key].
        if (!root.is_object() || !root.contains(key) || !root[key].is_array()) {
            throw ContentError(name, 1, std::string("no \"") + key + "\" list");
        }
        array_ = &root[key];
    }
    std::size_t size() const { return array_->size(); }
    // Returns a reference into the caller's tree. The object check lets the readers below look up
    // keys without testing the record's type again.
    const json& at(std::size_t i) const {
        const json& record = (*array_)[i];
        if (!record.is_object()) {
            Fail(i, "a record must be an object");
        }
        return record;
    }
    [[noreturn]] void Fail(std::size_t i, const std::string& what) const {
        throw ContentError(name_, i < lines_.size() ? lines_[i] : 1, what);
    }
    // An empty text passes here; callers that need words in it test for that themselves.
    std::string Text(std::size_t i, const json& record, const char* key) const {
        if (!record.contains(key) || !record[key].is_string()) {
            Fail(i, std::string("\"") + key + "\" must be a text");
        }
        return record[key].get<std::string>();
    }
    std::string Price(std::size_t i, const json& record, const char* key) const {
        std::string price = Text(i, record, key);
        if (!StringMathShow::IsMarkNumber(price)) {
            Fail(i, std::string("\"") + key + "\" is not a mark number: '" + price + "'");
        }
        return price;
    }
    // The number part of a price that Price() accepted, as a float (infinite when too big).
    static float NumberPart(const std::string& price) {
        const std::string number = StringMathShow::GetUnitNumberByMarkNumber(price);
        // strtof gives infinity for a number too big for a float, and infinity still compares as
        // above any limit, so the caller's test catches it.
        return std::strtof(number.c_str(), nullptr);
    }
    float PositiveNumber(std::size_t i, const json& record, const char* key) const {
        if (!record.contains(key) || !record[key].is_number()) {
            Fail(i, std::string("\"") + key + "\" must be a number");
        }
        const float value = record[key].get<float>();
        // Both ends are tested after narrowing to float: 1e39 is beyond a float's range and fails
        // as not finite, while 1e-60 rounds to 0 and fails as not above 0.
        if (!std::isfinite(value) || !(value > 0.0f)) {
            Fail(i, std::string("\"") + key + "\" must be above 0");
        }
        return value;
    }
    BuffObject Object(std::size_t i, const json& record) const {
        std::optional<BuffObject> value = ParseBuffObject(Text(i, record, "buffObject"));
        if (!value) {
            // Reading the text again cannot fail here, since Text has already checked that the key
            // holds one.
            Fail(i, "unknown buffObject '" + record["buffObject"].get<std::string>() + "'");
        }
        return *value;
    }

private:
    std::string name_;
    std::vector<int> lines_;
    const json* array_ = nullptr;
};

}  // namespace

// The order of the list carries meaning: FarmScene gives entry i the ID i and puts it in row i /
// 3, column i % 3, so entry 4 stands in the middle of the farm.
std::vector<FarmConfig::Field> FarmConfig::ParseFields(const std::string& text,
                                                       const std::string& name) {
    json root = ParseJson(text, name);
    Records records(text, name, root, "fields");
    // The message spells the count out as a word, so it has to change together with kFieldCount.
    if (records.size() != kFieldCount) {
        throw ContentError(name, 1,
                           "the farm has nine fields; found " + std::to_string(records.size()));
    }
    std::vector<Field> fields;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const json& record = records.at(i);
        Field field;
        field.unLockPrice = records.Price(i, record, "unLockPrice");
        field.seedBasePrice = records.Price(i, record, "seedBasePrice");
        // Animal prices are the base times the price curve in float arithmetic on the number
        // parts; a bigger number part belongs in the mark.
        if (records.NumberPart(field.seedBasePrice) > kMaxSeedBaseNumber) {
            records.Fail(i, "\"seedBasePrice\" needs a mark for a number part above 1e30: '" +
                                field.seedBasePrice + "'");
        }
        field.produceCoinBase = records.Price(i, record, "produceCoinBase");
        field.produceTimeBase = records.PositiveNumber(i, record, "produceTimeBase");
        if (!record.contains("animal") || !record["animal"].is_object()) {
            records.Fail(i, "\"animal\" must be an object with a name");
        }
        const json& animal = record["animal"];
        field.animalName = records.Text(i, animal, "name");
        if (field.animalName.empty()) {
            records.Fail(i, "the animal needs a name");
        }
        // The sprite is optional: when it is absent or not a text, animalSprite stays empty and no
        // error is raised.
        if (animal.contains("sprite") && animal["sprite"].is_string()) {
            field.animalSprite = animal["sprite"].get<std::string>();
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Fills `into` as it goes, so a throw can leave it half filled; Load lets the exception drop the
// whole config. Both lists are cleared first, so parsing again replaces the records and doesn't
// add to them.
void FarmConfig::ParseCoinShop(const std::string& text, const std::string& name, FarmConfig& into) {
    json root = ParseJson(text, name);
    Records autos(text, name, root, "autoProduceList");
    if (autos.size() != kFieldCount) {
        throw ContentError(
            name, 1,
            "autoProduceList needs one unit per field; found " + std::to_string(autos.size()));
    }
    into.autoProduceList.clear();
    for (std::size_t i = 0; i < autos.size(); ++i) {
        const json& record = autos.at(i);
        ShopUnit unit;
        unit.buffObject = autos.Object(i, record);
        // Record i must target the object whose enum value is i, so record 4 must name the one
        // with value 4. Together with the count check, this gives each field exactly one unit,
        // with no duplicates and no gaps.
        if (static_cast<std::size_t>(unit.buffObject) != i) {
            autos.Fail(i, "auto-produce unit " + std::to_string(i) + " must target Field" +
                              std::to_string(i));
        }
        // The type is fixed by the list, so a buffType written in the record is not read, and
        // buffValue stays empty.
        unit.buffType = BuffType::AutoProduce;
        unit.payValue = autos.Price(i, record, "payValue");
        into.autoProduceList.push_back(std::move(unit));
    }
    // A second reader on the same tree, since each Records knows the element lines of one array
    // only.
    Records coins(text, name, root, "coinBuffUnitList");
    into.coinBuffUnitList.clear();
    bool haveAllFields = false;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const json& record = coins.at(i);
        CoinRecord coin;
        coin.value = coins.PositiveNumber(i, record, "value");
        coin.buffObject = coins.Object(i, record);
        if (record.contains("appearCount")) {
            // The type test comes first because get would cut 2.5 down to 2. The range is tested
            // as long long, before the narrowing to int, so 4294967297 is refused and doesn't wrap
            // to 1. An absent key leaves the count at 0.
            if (!record["appearCount"].is_number_integer() ||
                record["appearCount"].get<long long>() < 0 ||
                record["appearCount"].get<long long>() > 1'000'000) {
                coins.Fail(i, "\"appearCount\" must be a whole number from 0");
            }
            coin.appearCount = record["appearCount"].get<int>();
        }
        if (record.contains("isOpen")) {
            if (!record["isOpen"].is_boolean()) {
                coins.Fail(i, "\"isOpen\" must be true or false");
            }
            coin.isOpen = record["isOpen"].get<bool>();
        }
        if (record.contains("firstBuffList")) {
            if (!record["firstBuffList"].is_array()) {
                coins.Fail(i, "\"firstBuffList\" must be a list");
            }
            for (const json& pending : record["firstBuffList"]) {
                // Failures in a pending unit are reported with the outer index i, so they point at
                // the line of the coin record that holds it.
                if (!pending.is_object()) {
                    coins.Fail(i, "a pending unit must be an object");
                }
                ShopUnit unit;
                // A pending unit takes its target from its record, which is why the record's
                // buffObject is read before this list.
                unit.buffObject = coin.buffObject;
                unit.payValue = coins.Price(i, pending, "payValue");
                std::optional<BuffType> type = ParseBuffType(coins.Text(i, pending, "buffType"));
                if (!type) {
                    coins.Fail(i, "unknown buffType in a pending unit");
                }
                unit.buffType = *type;
                if (pending.contains("buffValue")) {
                    unit.buffValue = coins.Text(i, pending, "buffValue");
                }
                // The test also runs when buffValue is absent, with an empty text, so whether a
                // type can do without a value is decided by IsUsableBuffValue.
                if (!IsUsableBuffValue(unit.buffType, unit.buffValue)) {
                    coins.Fail(i, "buffValue '" + unit.buffValue + "' does not suit " +
                                      std::string(BuffTypeName(unit.buffType)));
                }
                coin.firstBuffList.push_back(std::move(unit));
            }
        }
        // One such record anywhere in the list is enough, whatever its isOpen or appearCount says.
        haveAllFields = haveAllFields || coin.buffObject == BuffObject::FieldAll;
        into.coinBuffUnitList.push_back(std::move(coin));
    }
    // An empty coinBuffUnitList also ends up here, as the loop then never sets the flag.
    if (!haveAllFields) {
        throw ContentError(name, 1,
                           "coinBuffUnitList needs an all-fields record, or the shop can run dry");
    }
}

// Runs the table's reader only for the errors it may throw and drops the result. The scene later
// hands the same raw text to ShopSeedDataManager.
void FarmConfig::CheckSeedShop(const std::string& text, const std::string& name) {
    ShopSeedDataManager::ParseTable(text, name);
}

void FarmConfig::CheckVisitorTexts(const std::string& names, const std::string& nameFile,
                                   const std::string& talk, const std::string& talkFile) {
    // The names are tested first, so if both texts are empty the error names nameFile.
    if (NPCTalkDataManager::NameCharacters(names).empty()) {
        throw ContentError(nameFile, 1, "no character for the visitors' names");
    }
    if (NPCTalkDataManager::ParseTalkTable(talk).empty()) {
        throw ContentError(talkFile, 1, "no talk group (walking line;buff post line)");
    }
}

void FarmConfig::CheckEnglishNames(const std::string& names, const std::string& nameFile) {
    if (NPCTalkDataManager::EnglishNames(names).empty()) {
        throw ContentError(nameFile, 1, "no English name for the visitors (one a line)");
    }
}

std::vector<FarmConfig::GuideLines> FarmConfig::ParseGuide(const std::string& text,
                                                           const std::string& name) {
    const json root = ParseJson(text, name);
    const Records units(text, name, root, "units");
    // One slot for each tutorial step, indexed by the step's value, so the order of records in the
    // file does not matter and an unlisted step keeps empty lists.
    std::vector<GuideLines> guide(static_cast<std::size_t>(GuideManager::kStepCount));
    std::vector<bool> seen(guide.size(), false);
    // An absent key gives an empty list and no error, which is what makes "voice" optional. "talk"
    // is required, so the loop below tests for it before calling this.
    auto texts = [&](std::size_t i, const json& record, const char* key) {
        std::vector<std::string> list;
        if (!record.contains(key)) {
            return list;
        }
        if (!record[key].is_array()) {
            units.Fail(i, std::string("\"") + key + "\" must be a list of texts");
        }
        for (const json& entry : record[key]) {
            if (!entry.is_string() || entry.get<std::string>().empty()) {
                units.Fail(i, std::string("\"") + key + "\" must hold texts that are not empty");
            }
            list.push_back(entry.get<std::string>());
        }
        return list;
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const json& record = units.at(i);
        const std::string stepName = units.Text(i, record, "step");
        // The size of the guide is one past the last valid step, so it stands for "not found"
        // until a name matches.
        std::size_t step = guide.size();
        for (std::size_t s = 0; s < guide.size(); ++s) {
            if (GuideManager::StepName(static_cast<GuideManager::Step>(s)) == stepName) {
                step = s;
            }
        }
        if (step == guide.size()) {
            units.Fail(i, "no tutorial step is called '" + stepName + "'");
        }
        // A separate flag is needed because "talk" may be an empty list, so empty lines do not
        // prove that a step is still unlisted.
        if (seen[step]) {
            units.Fail(i, "the step '" + stepName + "' is listed twice");
        }
        seen[step] = true;
        if (!record.contains("talk")) {
            units.Fail(i, "\"talk\" must be a list of texts");
        }
        guide[step].talk = texts(i, record, "talk");
        guide[step].voice = texts(i, record, "voice");
        // Clips pair with lines by position: three lines with two clips pass, while three lines
        // with four clips fail because the last clip would have no line.
        if (guide[step].voice.size() > guide[step].talk.size()) {
            units.Fail(i, "more voice clips than lines");
        }
    }
    return guide;
}

std::vector<std::string> FarmConfig::ParseGuideHints(const std::string& text,
                                                     const std::string& name) {
    const json root = ParseJson(text, name);
    const Records hints(text, name, root, "hints");
    std::vector<std::string> lines(static_cast<std::size_t>(GuideHintManager::kHintCount));
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const json& record = hints.at(i);
        const std::string kind = hints.Text(i, record, "kind");
        const std::optional<GuideHintManager::Hint> hint = GuideHintManager::HintFromName(kind);
        if (!hint) {
            hints.Fail(i, "no hint is called '" + kind + "'");
        }
        std::string& line = lines[static_cast<std::size_t>(*hint)];
        // A filled slot doubles as the mark that this kind was already listed, so no separate
        // flags are kept.
        if (!line.empty()) {
            hints.Fail(i, "the hint '" + kind + "' is listed twice");
        }
        line = hints.Text(i, record, "talk");
        // Refusing empty lines also keeps the duplicate test above valid, since an empty line
        // would leave its slot looking unused.
        if (line.empty()) {
            hints.Fail(i, "\"talk\" must not be empty");
        }
    }
    return lines;
}

// Gathers copies of the texts shown to players; sprite and voice clip names are left out because
// they only name assets. A new field with text for players has to be added here too, or the font
// check will not see it.
std::vector<std::string> FarmConfig::Texts() const {
    std::vector<std::string> texts;
    for (const Field& field : fields) {
        texts.push_back(field.animalName);
    }
    texts.push_back(npcNameText);
    texts.push_back(npcTalkText);
    texts.push_back(npcEnglishNameText);
    for (const GuideLines& lines : guide) {
        texts.insert(texts.end(), lines.talk.begin(), lines.talk.end());
    }
    texts.insert(texts.end(), guideHints.begin(), guideHints.end());
    return texts;
}

// Files are read one after another and the first failure throws, so a caller gets either a
// complete config or none, and only the first problem is reported.
FarmConfig FarmConfig::Load(const std::filesystem::path& configDir) {
    FarmConfig config;
    const auto fieldsPath = configDir / "fields.json";
    const auto coinPath = configDir / "coin_shop.json";
    const auto seedPath = configDir / "seed_shop.txt";
    config.fields = ParseFields(ReadFile(fieldsPath), fieldsPath.string());
    ParseCoinShop(ReadFile(coinPath), coinPath.string(), config);
    // The raw text and its path are both kept, as FarmScene passes them on to the seed shop as its
    // table and the table's name.
    config.seedShopText = ReadFile(seedPath);
    config.seedShopName = seedPath.string();
    CheckSeedShop(config.seedShopText, config.seedShopName);
    const auto guidePath = configDir / "guide.json";
    config.guide = ParseGuide(ReadFile(guidePath), guidePath.string());
    const auto hintsPath = configDir / "guide_hints.json";
    config.guideHints = ParseGuideHints(ReadFile(hintsPath), hintsPath.string());
    // For "assets/config" this gives "assets/text". The folder must come without a trailing slash:
    // parent_path of "assets/config/" is "assets/config", and the texts would then be looked for
    // inside the config folder.
    const auto textDir = configDir.parent_path() / "text";
    const auto namesPath = textDir / "npc_names.txt";
    const auto talkPath = textDir / "npc_talk.txt";
    config.npcNameText = ReadFile(namesPath);
    config.npcTalkText = ReadFile(talkPath);
    CheckVisitorTexts(config.npcNameText, namesPath.string(), config.npcTalkText,
                      talkPath.string());
    const auto englishNamesPath = textDir / "npc_names_english.txt";
    config.npcEnglishNameText = ReadFile(englishNamesPath);
    CheckEnglishNames(config.npcEnglishNameText, englishNamesPath.string());
    return config;
}
