#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "economy/BuffUnit.h"

// The farm's content as data: the nine fields, the coin shop's units and records, the seed
// shop's table, the visitors' name text and talk table. Load() reads and checks assets/config
// (and the texts in assets/text); a bad record throws ContentError naming the file and the
// line, so a broken table stops the game at start, never later. Tests fill the records
// directly.
struct FarmConfig {
    struct Field {
        std::string unLockPrice;
        std::string seedBasePrice;
        std::string produceCoinBase;
        float produceTimeBase = 1.0f;
        std::string animalName;
        std::string animalSprite;
    };
    struct ShopUnit {  // a configured buff unit (auto-produce units, pending units)
        BuffObject buffObject = BuffObject::FieldAll;
        BuffType buffType = BuffType::AutoProduce;
        std::string buffValue;
        std::string payValue;
    };
    struct CoinRecord {
        float value = 1.0f;
        BuffObject buffObject = BuffObject::FieldAll;
        int appearCount = 0;
        bool isOpen = false;
        std::vector<ShopUnit> firstBuffList;
    };

    // One tutorial step's guidance: its lines in speaking order and, optionally, a voice clip
    // name per line (under Sounds/; the list may be shorter).
    struct GuideLines {
        std::vector<std::string> talk;
        std::vector<std::string> voice;
    };

    static constexpr int kFieldCount = 9;

    std::vector<Field> fields;
    std::vector<ShopUnit> autoProduceList;
    std::vector<CoinRecord> coinBuffUnitList;
    std::string seedShopText;
    std::string seedShopName = "seed_shop.txt";
    std::string npcNameText;         // the characters visitors' names are made of
    std::string npcTalkText;         // the visitors' talk table
    std::string npcEnglishNameText;  // the visitors' names in English, one a line
    // The tutorial's guidance, at the index of each step (a step not listed says nothing).
    std::vector<GuideLines> guide;
    // The farm helper's line for each of its hints past the tutorial, at the index of the
    // hint's kind (GuideHintManager::Hint; a kind not listed shows its hand alone).
    std::vector<std::string> guideHints;

    // Reads fields.json, coin_shop.json, seed_shop.txt, guide.json and guide_hints.json from the
    // folder, and npc_names.txt, npc_names_english.txt and npc_talk.txt from the text folder
    // beside it.
    static FarmConfig Load(const std::filesystem::path& configDir);
    // Each file's reader on its text; `name` is how errors name the file.
    static std::vector<Field> ParseFields(const std::string& text, const std::string& name);
    static void ParseCoinShop(const std::string& text, const std::string& name, FarmConfig& into);
    // The tutorial's lines: "units", each with a "step" (a step's name, at most once), "talk"
    // (texts) and an optional "voice" (clip names, no more than the lines).
    static std::vector<GuideLines> ParseGuide(const std::string& text, const std::string& name);
    // The helper's hints: "hints", each with a "kind" (a hint's name, at most once) and a "talk"
    // (a text that is not empty).
    static std::vector<std::string> ParseGuideHints(const std::string& text,
                                                    const std::string& name);
    static void CheckSeedShop(const std::string& text, const std::string& name);
    // Visitors need at least one name character, one talk group and one English name.
    static void CheckVisitorTexts(const std::string& names, const std::string& nameFile,
                                  const std::string& talk, const std::string& talkFile);
    static void CheckEnglishNames(const std::string& names, const std::string& nameFile);

    // Every text of the content a player may read (for the font's coverage check).
    std::vector<std::string> Texts() const;
};
