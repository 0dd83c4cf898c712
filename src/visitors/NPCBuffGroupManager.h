#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class NPCBuffPointUnit;
class NPCController;

// The buff posts: while any post holds an invited guest, every field's output is doubled. Each
// new guest stays one hour counted from the end of the latest guest's hour, so the doubling runs
// on without a gap until the last guest leaves. The posts are the children of this object, in
// child order; each gets its NPCBuffPointUnit as the scene starts, and the guests saved on them
// are rebuilt then. The post that received the latest guest is saved under "NPCBuffLastTimeID".
class NPCBuffGroupManager : public SingletonComponent<NPCBuffGroupManager> {
public:
    static constexpr const char* kLastTimeIDKey = "NPCBuffLastTimeID";

    std::vector<Ref<NPCBuffPointUnit>> unitList;  // the posts, in child order
    // Posts holding a guest, recounted every frame.
    int npcCount = 0;

    // "2" while a post holds a guest, else "1".
    std::string_view buffMultiply() const { return npcCount > 0 ? "2" : "1"; }
    // The factor every production is multiplied by: "1" while there is no manager.
    static std::string_view BuffMultiply() {
        const NPCBuffGroupManager* manager = Instance();
        return manager != nullptr ? manager->buffMultiply() : std::string_view("1");
    }

    // Some post is free.
    bool haveEmpty();
    // The end of the latest guest's hour plus one hour (one hour from now when that post is
    // empty), as a time stamp.
    std::string NextEndTime();
    // The time until the latest guest leaves, in seconds and as "01时00分00秒" (never below
    // zero).
    std::int64_t LeftSeconds();
    std::string LeftTime();
    // Seats the visitor on a free post chosen at random, ending one hour after the latest
    // guest's end. Nothing when every post is taken, or the visitor already sits on one.
    void SetNPCToRandomPoint(NPCController* visitor);

    // The post that received the latest guest (saved, read once).
    int LastTimeID();
    void SetLastTimeID(int value);
    // The post LastTimeID names. When that post holds no guest while another does (a damaged
    // save, or one from a farm with more posts), the post whose guest ends last.
    NPCBuffPointUnit* lastTimePost();

protected:
    void Start() override;
    void Update() override;

private:
    int _lastTimeID = -1;  // -1: not read yet
};
