#pragma once

#include "core/SingletonComponent.h"

// The gift balloon and its party. Only the party clock that the field economy reads lives here
// for now; the balloon's flight, the party's start and end and its effects come with the
// balloon itself.
class GiftBalloonManager : public SingletonComponent<GiftBalloonManager> {
public:
    // Real seconds left in the current party; 0 when no party runs.
    float partyTime = 0.0f;

    // A party runs: the manager exists and its clock is above 0. Uncollected coins count
    // double meanwhile.
    static bool IsParty() {
        const GiftBalloonManager* manager = Instance();
        return manager != nullptr && manager->partyTime > 0.0f;
    }
};
