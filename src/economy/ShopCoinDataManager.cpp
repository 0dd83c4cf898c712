/*
 * Builds the coin shop's list group by group and picks the ten offers on show from it.
 * AddMarkUnitGroup gathers one mark's units from the auto-produce copy and the records, sorts them
 * and appends them; SetBuffUnitOpen prepares a record when its field's auto-produce unit comes
 * out. firstTenShopCoinList walks on from the remembered start and asks for another group when the
 * list runs out. The list may only grow at its end, because listStart_ holds indexes into it.
 */
#include "economy/ShopCoinDataManager.h"

#include <algorithm>

#include "economy/FieldData.h"
#include "economy/FieldUnit.h"
#include "economy/PlayerDataManager.h"
#include "numbers/StringMath.h"
#include "numbers/StringMathShow.h"
#include "platform/engine/Input.h"

// A single-field record ignores the mark and goes by its own count of units: creations 1 to 4
// carry "3", the fifth "7", and so on. An all-fields record goes by the mark alone.
BuffUnitPtr ShopCoinDataManager::CoinBuffUnitValue::CreateBuffUnit(std::string payValue,
                                                                   std::string_view mark) {
    ++appearCount;
    auto unit = std::make_shared<BuffUnit>(buffObject, BuffType::Profit, std::string(),
                                           MoneyType::Coin, std::move(payValue));
    if (buffObject != BuffObject::FieldAll) {
        unit->buffValue = appearCount % 5 == 0 ? "7" : "3";
        return unit;
    }
    if (mark == "B" || mark == "aa" || mark == "cc" || mark == "ee" || mark == "ll") {
        unit->buffValue = "2";
    } else if (mark == "jj") {
        unit->buffValue = "5";
    } else if (mark == "bb") {
        unit->buffType = BuffType::SeedPer;
        unit->buffValue = "1";
    } else if (mark == "dd" || mark == "ff") {
        unit->buffType = BuffType::SeedPer;
        unit->buffValue = "2";
    } else if (mark == "K" || mark == "M" || mark == "T") {
        unit->buffType = BuffType::HalfTime;
    } else {
        unit->buffValue = "3";
    }
    return unit;
}

void ShopCoinDataManager::Awake() {
    // Groups take units out of this copy, so the configured list stays whole; the units themselves
    // are shared by both.
    autoProduceGameList = autoProduceList;
}

void ShopCoinDataManager::Update() {
    // Development shortcut: H generates the next group.
    if (Input::GetKeyDown("h")) {
        AddMarkUnitGroup();
    }
}

void ShopCoinDataManager::AddMarkUnitGroup() {
    const std::string mark = StringMathShow::GetMarkByIndex(markUnitIndex_);
    std::vector<BuffUnitPtr> group;
    for (CoinBuffUnitValue& record : coinBuffUnitList) {
        // The first record's pass takes every auto-produce unit of this mark, so the fields'
        // records are open before any record's turn below. Walking backwards keeps the remaining
        // indexes valid after an erase.
        for (std::size_t i = autoProduceGameList.size(); i-- > 0;) {
            BuffUnitPtr unit = autoProduceGameList[i];
            if (StringMathShow::GetUnitMarkByMarkNumber(unit->payValue) == mark) {
                SetBuffUnitOpen(unit);
                group.push_back(unit);
                autoProduceGameList.erase(autoProduceGameList.begin() +
                                          static_cast<std::ptrdiff_t>(i));
            }
        }
        // A record with pending units creates none, so the group that releases its last pending
        // unit gets no created one as well.
        if (record.IsInLoop()) {
            group.push_back(
                record.CreateBuffUnit(StringMathShow::FloatToText(record.value) + mark, mark));
        } else {
            for (std::size_t i = record.firstBuffList.size(); i-- > 0;) {
                if (StringMathShow::GetUnitMarkByMarkNumber(record.firstBuffList[i]->payValue) ==
                    mark) {
                    group.push_back(record.firstBuffList[i]);
                    record.firstBuffList.erase(record.firstBuffList.begin() +
                                               static_cast<std::ptrdiff_t>(i));
                }
            }
        }
        // Set after the record's turn, so a closed all-fields record can create units only from
        // the next group on.
        if (record.buffObject == BuffObject::FieldAll) {
            record.isOpen = true;
        }
    }
    // The units of a group share one mark, so it can be left out of the comparison. Equal ones
    // keep the order they were gathered in, which keeps every rebuild the same.
    std::stable_sort(group.begin(), group.end(), [](const BuffUnitPtr& a, const BuffUnitPtr& b) {
        return a->removeMarkValue() < b->removeMarkValue();
    });
    shopCoinUnitList.insert(shopCoinUnitList.end(), group.begin(), group.end());
    // Moved on last: SetBuffUnitOpen counts its steps from the group still being built.
    ++markUnitIndex_;
}

// Queues two more units for the field: one priced some marks ahead and one at a ten-billionth of
// that. With a record value of 2.5, Field2 and the K group (index 1), step 4 leads to 2.5aa; the
// small price is then 250,000, which still falls under K and so comes out in the same group.
void ShopCoinDataManager::SetBuffUnitOpen(const BuffUnitPtr& unit) {
    CoinBuffUnitValue* record = nullptr;
    for (CoinBuffUnitValue& candidate : coinBuffUnitList) {
        if (candidate.buffObject == unit->buffObject) {
            record = &candidate;  // the last one with this target
        }
    }
    if (record == nullptr) {
        return;
    }
    record->isOpen = true;
    const int step = unit->buffObject == BuffObject::Field0   ? 5
                     : unit->buffObject == BuffObject::Field6 ? 3
                                                              : 4;
    std::string bigPrice = StringMathShow::FloatToText(record->value) +
                           StringMathShow::GetMarkByIndex(markUnitIndex_ + step);
    std::string smallPrice = StringMathShow::NumberToMarkString(
        StringMath::GetStringDivide(StringMathShow::MarkToNumberString(bigPrice), "10000000000"));
    // Small comes before big, since the order decides which of them is a fifth creation.
    BuffUnitPtr small = record->CreateBuffUnit(std::move(smallPrice), "");
    BuffUnitPtr big = record->CreateBuffUnit(std::move(bigPrice), "");
    record->firstBuffList.push_back(std::move(small));
    record->firstBuffList.push_back(std::move(big));
}

const std::vector<BuffUnitPtr>& ShopCoinDataManager::firstTenShopCoinList() {
    listStart_.Check();
    shopTenList.clear();
    // Units waiting for their field, before the start, come first in the list's order.
    listStart_.VisitParked([this](std::size_t index) {
        const BuffUnitPtr& unit = shopCoinUnitList[index];
        if (unit->haveGet()) {
            return false;
        }
        // A unit whose field has opened stays parked until it is bought, since the start has
        // already moved past it. The visit goes on after ten are found, so bought ones still drop
        // out.
        if (shopTenList.size() < 10 && !unit->TargetsLockedField()) {
            shopTenList.push_back(unit);
        }
        return true;
    });
    std::size_t i = listStart_.start();
    // Groups generated since the last unit that was bought or listed. Bought units are
    // finitely many, so only a shop that can never fill its list (no all-fields record, which
    // the content check refuses) reaches the bound; it then lists what it has.
    int barrenGroups = 0;
    while (shopTenList.size() < 10) {
        while (i >= shopCoinUnitList.size()) {
            // Waiting units do not reset the count: after 64 groups in a row with nothing else,
            // the next one is refused.
            if (++barrenGroups > kMaxEmptyGroups) {
                return shopTenList;
            }
            AddMarkUnitGroup();
        }
        const BuffUnit& unit = *shopCoinUnitList[i];
        const bool bought = unit.haveGet();
        const bool waits = !bought && unit.TargetsLockedField();
        if (bought) {
            barrenGroups = 0;
        } else if (!waits) {
            shopTenList.push_back(shopCoinUnitList[i]);
            barrenGroups = 0;
        }
        // Only an unbroken stretch moves the start: with unit 0 bought, 1 listed and 2 bought, it
        // stays at 1.
        listStart_.Passed(i, bought, waits);
        ++i;
    }
    return shopTenList;
}

bool ShopCoinDataManager::CanBuyFirst() {
    // Judges the list as last built; a call that finds it empty only builds it and answers false.
    if (shopTenList.empty()) {
        firstTenShopCoinList();
        return false;
    }
    return StringMath::CompareTwoStringNum(PlayerDataManager::PlayerCoins(),
                                           shopTenList.front()->payNumber()) >= 0;
}
