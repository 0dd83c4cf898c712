#pragma once

#include <string_view>

#include "core/SingletonComponent.h"

// The buff posts' manager: while any post holds an invited guest, every field's output is
// doubled. Only the guest count and the factor that the field economy reads live here for now;
// the posts themselves, their saved guests, invitations and expiry come with the visitors.
class NPCBuffGroupManager : public SingletonComponent<NPCBuffGroupManager> {
public:
    // Posts holding a guest (recounted every frame once the posts exist).
    int npcCount = 0;

    // "2" while a post holds a guest, else "1".
    std::string_view buffMultiply() const { return npcCount > 0 ? "2" : "1"; }

    // The factor every production is multiplied by: "1" while there is no manager.
    static std::string_view BuffMultiply() {
        const NPCBuffGroupManager* manager = Instance();
        return manager != nullptr ? manager->buffMultiply() : std::string_view("1");
    }
};
