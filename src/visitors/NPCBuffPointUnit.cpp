/*
 * Treats two saved strings, the identity line and the end time stamp, as the record of the guest;
 * the live visitor is only its picture. SetNPC saves an arriving visitor's identity, Restore
 * rebuilds the figure from it after a restart, and Update polls the stamp and calls CleanNPC once
 * the time is up. The setters change cache and store together, so later reads agree with the save.
 * pointID is part of the save keys and has to be set before the first read.
 */
#include "visitors/NPCBuffPointUnit.h"

#include "economy/TimeManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SaveStartup.h"
#include "visitors/NPCController.h"
#include "visitors/NPCExteriorController.h"
#include "visitors/NPCInfo.h"
#include "visitors/NPCManager.h"

std::string NPCBuffPointUnit::key() const {
    return "NPCBuffPointUnit" + std::to_string(pointID);
}

// Post 2 gives "NPCInfoNPCBuffPointUnit2". Changing this text, or the order of the posts, detaches
// guests already saved.
std::string NPCBuffPointUnit::InfoKey(int pointID) {
    return "NPCInfoNPCBuffPointUnit" + std::to_string(pointID);
}

std::string NPCBuffPointUnit::EndDateKey(int pointID) {
    return "EndDateNPCBuffPointUnit" + std::to_string(pointID);
}

const std::string& NPCBuffPointUnit::NPCInfoString() {
    // "null" cannot be mistaken for a guest, since a written identity line contains semicolons.
    // Empty means read and found free, so a free post does not go back to the store every frame.
    if (npcInfoString == "null") {
        npcInfoString = PlayerPrefs::GetString(InfoKey(pointID), "");
    }
    return npcInfoString;
}

void NPCBuffPointUnit::SetNPCInfoString(std::string value) {
    npcInfoString = std::move(value);
    PlayerPrefs::SetString(InfoKey(pointID), npcInfoString);
    PlayerPrefs::Save();
}

const std::string& NPCBuffPointUnit::EndDate() {
    if (endDate.empty()) {
        endDate = PlayerPrefs::GetString(EndDateKey(pointID), "");
    }
    return endDate;
}

void NPCBuffPointUnit::SetEndDate(std::string value) {
    endDate = std::move(value);
    PlayerPrefs::SetString(EndDateKey(pointID), endDate);
    PlayerPrefs::Save();
}

std::optional<DateTime> NPCBuffPointUnit::ReadEndDate() {
    const std::string& stamp = EndDate();
    // No stamp gives now, an unreadable one gives nothing; Restore and Update need that difference
    // to report damage.
    if (stamp.empty()) {
        return DateTime::Now();
    }
    return TimeManager::ConvertStringToDateTime(stamp);
}

DateTime NPCBuffPointUnit::endDateTime() {
    return ReadEndDate().value_or(DateTime::Now());
}

// No end time is written here. A guest without a stamp counts as ending now, so the caller has to
// set one before the next expiry check.
void NPCBuffPointUnit::SetNPC(NPCController& visitor) {
    npc = visitor;
    visitor.JumpToBuff(*this);
    if (visitor.exteriorController) {
        SetNPCInfoString(visitor.exteriorController->info.InfoString());
    }
}

// Also works when no figure was ever built: the saved strings are cleared first, and only a live
// guest is destroyed.
void NPCBuffPointUnit::CleanNPC() {
    SetNPCInfoString("");
    SetEndDate("");
    if (NPCController* guest = npc.Get()) {
        scene().Destroy(guest->gameObject());
    }
    npc.Reset();
}

void NPCBuffPointUnit::Restore() {
    const std::string line = NPCInfoString();
    if (line.empty()) {
        return;
    }
    NPCInfo info;
    if (!info.StringToInfo(line)) {
        Log::Error("visitors", key() + ": the saved guest '" + SaveStartup::Shown(line) +
                                   "' cannot be read; the post is emptied");
        CleanNPC();
        return;
    }
    // A guest saved without an end time ends now (endDateTime): it is rebuilt and let go at
    // the first expiry check. One whose stamp cannot be read is damaged.
    const std::optional<DateTime> end = ReadEndDate();
    if (!end) {
        Log::Error("visitors", key() + ": the guest's end time '" + SaveStartup::Shown(EndDate()) +
                                   "' cannot be read; the post is emptied");
        CleanNPC();
        return;
    }
    // Strictly below zero, unlike the check in Update, so that a guest ending right now is still
    // rebuilt.
    if (TimeManager::TimeDistence(*end) < 0) {
        CleanNPC();  // the hour ran out while the game was closed
        return;
    }
    NPCManager* manager = NPCManager::Instance();
    GameObject* visitor = manager != nullptr ? manager->CreateNPCByInfo(info) : nullptr;
    if (visitor == nullptr) {
        return;  // nobody to show (a farm without visitors): the guest still counts
    }
    Transform& body = visitor->transform();
    // The new figure has no place of its own yet, so it takes the post's: zero offset and the
    // identity rotation (w comes first).
    body.SetParent(&transform(), false);
    body.SetLocalPosition(glm::vec3(0.0f));
    body.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    NPCController* guest = visitor->GetComponent<NPCController>();
    npc = guest;
    if (guest != nullptr) {
        guest->SetState(NPCController::NPCState::Buff);
        if (guest->navMesh) {
            guest->navMesh->SetEnabled(false);
        }
        guest->buffUnit = this;
    }
}

void NPCBuffPointUnit::Update() {
    if (NPCInfoString().empty()) {
        return;
    }
    checkTime += Time::unscaledDeltaTime();
    // With frames of 0.4 s the sum runs 0.4, 0.8, 1.2 and the third frame checks. checkTime starts
    // at 1, so the first frame with any elapsed time checks at once.
    if (checkTime <= 1.0f) {
        return;
    }
    checkTime = 0.0f;
    const std::optional<DateTime> end = ReadEndDate();
    if (!end) {
        Log::Error("visitors", key() + ": the guest's end time '" + SaveStartup::Shown(EndDate()) +
                                   "' cannot be read; the post is emptied");
        CleanNPC();
        return;
    }
    if (TimeManager::TimeDistence(*end) <= 0) {
        CleanNPC();
    }
}
