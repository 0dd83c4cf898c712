// The frame animations: a picture flipping through its list, objects shown one at a time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/ImageAnimation.h"
#include "world/NodeAnimation.h"

using ::testing::ElementsAre;

namespace {

// Drives the two frame animations in a headless runner that advances 0.125 s a frame, and checks
// what is visible after a given number of frames. The fixture loads an empty scene, the tests
// build their objects in it before the first frame, and Shown() steps the runner while noting the
// sprite of the flipbook made last. With a change time of 0.25 s a picture lasts two frames, and
// the very first frame already counts toward that time.
HeadlessOptions Eighths() {
    HeadlessOptions o;
    o.frameSeconds = 0.125;  // exact in binary, so changes land on whole frames
    return o;
}

class FrameAnimationTest : public ::testing::Test {
protected:
    FrameAnimationTest() : run(Eighths()) {
        run.LoadScene("Frames", [](Scene&) {});
    }

    // The image starts on "scene", a name outside the list, so "hand_0" after the first frame
    // shows that the animation itself put it there. A second call points `image` at the new
    // object, and Shown() reports on that one from then on.
    ImageAnimation& MakeFlipbook(float changeTime, bool loop, float delay = 0.0f) {
        GameObject& go = run.scene().CreateGameObject("Hand");
        go.AddComponent<RectTransform>();
        image = &go.AddComponent<Image>();
        image->sprite = "scene";
        ImageAnimation& anim = go.AddComponent<ImageAnimation>();
        anim.spriteList = {"hand_0", "hand_1", "hand_2"};
        anim.changeTime = changeTime;
        anim.isLoop = loop;
        anim.delayTime = delay;
        return anim;
    }
    // The picture after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            run.RunFrame();
            out.push_back(image->sprite);
        }
        return out;
    }

    HeadlessRunner run;
    Image* image = nullptr;
};

TEST_F(FrameAnimationTest, WithoutLoopThePicturesRunOnceAndTheLastOneStays) {
    MakeFlipbook(0.25f, false);
    // The changes fall in frame 2 (0.25 s) and frame 4 (0.5 s). Frames 6 and 8 would bring two
    // more, but without a loop the index stays on the last entry.
    EXPECT_THAT(Shown(8), ElementsAre("hand_0", "hand_1", "hand_1", "hand_2", "hand_2", "hand_2",
                                      "hand_2", "hand_2"));
}

TEST_F(FrameAnimationTest, WithLoopTheFirstPictureFollowsTheLast) {
    MakeFlipbook(0.25f, true);
    // The same clock as without a loop, but frame 6 (0.75 s) wraps from hand_2 to hand_0 and frame
    // 8 (1.0 s) moves on to hand_1.
    EXPECT_THAT(Shown(8), ElementsAre("hand_0", "hand_1", "hand_1", "hand_2", "hand_2", "hand_0",
                                      "hand_0", "hand_1"));
}

// A start delay of 0.02 s or less is not waited for; a longer one is.
TEST_F(FrameAnimationTest, OnlyAStartDelayAbove2HundredthsIsWaitedFor) {
    MakeFlipbook(0.25f, true, 0.02f);
    EXPECT_THAT(Shown(3), ElementsAre("hand_0", "hand_1", "hand_1"));
    run.scene().Destroy(image->gameObject());
    MakeFlipbook(0.25f, true, 0.5f);
    // The delay takes four frames and the first picture two more, so hand_1 comes in frame 6
    // instead of frame 2. The first picture is already up during the wait.
    EXPECT_THAT(Shown(7),
                ElementsAre("hand_0", "hand_0", "hand_0", "hand_0", "hand_0", "hand_1", "hand_1"));
}

TEST_F(FrameAnimationTest, StopFreezesThePictureAndPlayGoesOnWithTheTimeItHad) {
    ImageAnimation& anim = MakeFlipbook(0.375f, true);
    run.RunFrames(2);  // 0.25 s into picture 0
    anim.Stop();
    // Six frames are 0.75 s, twice the change time, so a clock still running while stopped would
    // show here.
    EXPECT_THAT(Shown(6), ::testing::Each("hand_0"));
    anim.Play();
    // The elapsed time kept: one more frame reaches the change.
    EXPECT_THAT(Shown(2), ElementsAre("hand_1", "hand_1"));
    EXPECT_EQ(anim.index(), 1);
}

TEST_F(FrameAnimationTest, EachChangePlaysOneOfItsSoundPlayers) {
    const std::filesystem::path root =
        std::filesystem::path(VELMORA_TEST_BINARY_DIR) / "frame_animation_sounds";
    std::filesystem::create_directories(root / "Sounds");
    for (const char* name : {"tap_a", "tap_b"}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadSound looks for it. Four letters without samples are enough, because the test counts
        // plays by name and needs no audible sound.
        std::ofstream(root / "Sounds" / (std::string(name) + ".wav")) << "RIFF";
    }
    Resources::Clear();
    Resources::SetRoot(root);
    ImageAnimation& anim = MakeFlipbook(0.25f, true);
    for (const char* name : {"tap_a", "tap_b"}) {
        AudioSource& player = run.scene().CreateGameObject(name).AddComponent<AudioSource>();
        player.clip = Resources::LoadSound(std::string("Sounds/") + name);
        anim.audioSourceList.emplace_back(player);
    }
    anim.audioSourceList.emplace_back();  // a player the scene lost: skipped
    run.RunFrames(8 * 12);                // 48 changes
    // Plays are counted under the bare file name, without the folder or the extension.
    const int a = run.audio().Count("tap_a");
    const int b = run.audio().Count("tap_b");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_LE(a + b, 48);
    // Three entries, one of them empty, give about 48 * 2 / 3 = 32 plays; the bound of 20 leaves
    // room for an uneven random pick.
    EXPECT_GT(a + b, 20);  // about two in three changes find a player
    Resources::Clear();
    std::filesystem::remove_all(root);
}

TEST_F(FrameAnimationTest, NodeAnimationShowsOneObjectAtATimeFromItsFirstChange) {
    NodeAnimation* anim = nullptr;
    std::vector<GameObject*> nodes;
    {
        Scene::BuildScope build(run.scene());
        GameObject& holder = run.scene().CreateGameObject("Sparkle");
        anim = &holder.AddComponent<NodeAnimation>();
        anim->changeTime = 0.25f;
        anim->isLoop = false;
        anim->delayTime = 5.0f;  // kept, not applied
        for (int i = 0; i < 3; ++i) {
            GameObject& node =
                run.scene().CreateGameObject("Star" + std::to_string(i), &holder.transform());
            anim->nodeList.emplace_back(node);
            nodes.push_back(&node);
        }
    }
    auto active = [&] {
        std::string s;
        for (GameObject* n : nodes) {
            s += n->activeSelf() ? '1' : '0';
        }
        return s;
    };
    run.RunFrame();
    EXPECT_EQ(active(), "111");  // the scene's state until the first change
    run.RunFrame();
    // At 0.25 s the index goes from 0 to 1, so Star1 is the first to stand alone. Had the 5 s
    // delay been applied, this would still read "111".
    EXPECT_EQ(active(), "010");
    run.RunFrames(2);
    EXPECT_EQ(active(), "001");
    run.RunFrames(4);
    EXPECT_EQ(active(), "001");  // no loop: the last one stays
    anim->isLoop = true;
    anim->Stop();
    run.RunFrames(4);
    EXPECT_EQ(active(), "001");
    anim->Play();
    run.RunFrames(2);
    // The loop flag set after the run had ended takes effect at the next change: two frames after
    // Play the index wraps from 2 to 0.
    EXPECT_EQ(active(), "100");
}

}  // namespace
