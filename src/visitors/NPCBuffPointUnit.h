#pragma once

#include <optional>
#include <string>

#include "economy/DateTime.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class NPCController;

// One buff post: empty, or holding an invited guest until the guest's end time (a wall-clock
// time, so it runs on while the game is closed). The guest's identity line and end time are
// saved under "NPCInfo" and "EndDate" + key, key = "NPCBuffPointUnit" + pointID; the post holds
// a guest exactly while its saved identity line is not empty. At start a saved guest whose time
// has not run out is rebuilt on the post; about once a real second the post checks whether its
// guest's time is up.
class NPCBuffPointUnit : public Component {
public:
    int pointID = 0;  // index among the buff post manager's children
    Ref<NPCController> npc;
    float checkTime = 1.0f;  // real seconds since the last expiry check

    // "NPCBuffPointUnit0" ...
    std::string key() const;
    static std::string InfoKey(int pointID);
    static std::string EndDateKey(int pointID);

    // The saved identity line (read once, then kept); writing saves it at once.
    const std::string& NPCInfoString();
    void SetNPCInfoString(std::string value);
    // The saved end time stamp (read while the cache is empty); writing saves it at once.
    const std::string& EndDate();
    void SetEndDate(std::string value);
    // The end time: now while there is none, else the time of the stamp. An unreadable stamp
    // (a damaged save) also reads as now.
    DateTime endDateTime();
    bool holdsGuest() { return !NPCInfoString().empty(); }

    // Takes the visitor as guest: it jumps onto the post, and its identity is saved.
    void SetNPC(NPCController& visitor);
    // Empties the post: identity line and end time cleared (saved), the guest removed.
    void CleanNPC();
    // At start: a saved guest whose time has not run out is rebuilt on the post, in Buff and
    // not walking; one whose time ran out while the game was closed is let go. A damaged
    // identity line or end time empties the post (the rest of the save is untouched).
    void Restore();

protected:
    void Update() override;

private:
    // The end time, none when the stamp cannot be read.
    std::optional<DateTime> ReadEndDate();

    std::string npcInfoString = "null";  // "null": not read yet
    std::string endDate;                 // empty: not read yet, or none
};
