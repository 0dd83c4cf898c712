/*
 * Plays sounds, spawns effects and makes an animal hop in a headless scene, then checks what came
 * of it. Tests of sound and of the animal build their scene through the fixture's helpers; the
 * others load their own. After that a test calls the component, runs frames or seconds, and reads
 * the recorder's list of voices, the sprite or the transform. The managers are reached through
 * static calls, so what they do depends on which scene is loaded at that moment. The resource root
 * has to be set before any scene is built, because the builders load clips by path.
 */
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
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "world/AnimalSprite.h"
#include "world/AnimalUnit.h"
#include "world/EffectManager.h"
#include "world/SoundManager.h"

using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// A scratch resource folder with the game's sound names as (empty) clips: the recorder only
// notes which clip a voice started.
class WorldPiecesTest : public ::testing::Test {
protected:
    // The test's own name is part of the folder, so tests run side by side in separate processes
    // don't delete each other's files.
    WorldPiecesTest() {
        folder = fs::path(VELMORA_TEST_BINARY_DIR) /
                 ("world_assets_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder / "Sounds");
        for (const char* name : {"按钮", "金币", "购买完物品", "BGM_Normal", "BGM_Party", "教程"}) {
            // The stream is a temporary: it closes at the end of the statement, so the file is
            // complete before anything loads it.
            std::ofstream(folder / "Sounds" / (std::string(name) + ".wav")) << "RIFF";
        }
        Resources::Clear();
        Resources::SetRoot(folder);
    }
    ~WorldPiecesTest() override {
        Resources::Clear();
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void BuildSound() {
        run.LoadScene("Sound", [](Scene& scene) {
            // Components wait to awake until this scope ends with the lambda. The normal music can
            // therefore be given its clip, loop and playOnAwake after AddComponent and still start
            // with all three.
            Scene::BuildScope build(scene);
            GameObject& holder = scene.CreateGameObject("SoundManager");
            SoundManager& sound = holder.AddComponent<SoundManager>();
            sound.audioSource =
                scene.CreateGameObject("Effects", &holder.transform()).AddComponent<AudioSource>();
            AudioSource& normal =
                scene.CreateGameObject("Normal", &holder.transform()).AddComponent<AudioSource>();
            normal.clip = Resources::LoadSound("Sounds/BGM_Normal");
            normal.loop = true;
            normal.playOnAwake = true;
            // playOnAwake is not set here, so the normal music is the only entry in the recorder's
            // list after the first frame.
            AudioSource& party =
                scene.CreateGameObject("Party", &holder.transform()).AddComponent<AudioSource>();
            party.clip = Resources::LoadSound("Sounds/BGM_Party");
            party.loop = true;
            sound.normalBGM = normal;
            sound.partyBGM = party;
        });
        run.RunFrame();
    }
    // Call BuildSound first: the instance is dereferenced without a check.
    SoundManager& Sound() { return *SoundManager::Instance(); }

    // One animal standing at (1, 0, 2) with the idle and jump states and its pictures.
    AnimalUnit& BuildAnimal() {
        run.LoadScene("Animal", [](Scene& scene) {
            Scene::BuildScope build(scene);
            GameObject& animal = scene.CreateGameObject("Pig");
            animal.transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
            Animator& animator = animal.AddComponent<Animator>();
            // Both states hang on the integer "animation", 0 for idle and 3 for the jump; a
            // finished one-time jump is checked by reading 0 back.
            animator.AddState("Idle", "animation", 0);
            animator.AddState("Jump", "animation", 3);
            animal.AddComponent<SpriteRenderer>().sprite = "animal_pig";
            AnimalSprite& look = animal.AddComponent<AnimalSprite>();
            look.idleSprite = "animal_pig";
            look.jumpSprite = "animal_pig_happy";
            animal.AddComponent<AnimalUnit>();
        });
        run.RunFrame();
        // The scene owns the animal, so the reference holds only until another scene is loaded.
        return *run.scene().Find("Pig")->GetComponent<AnimalUnit>();
    }

    fs::path folder;
    HeadlessRunner run;
};

}  // namespace

TEST_F(WorldPiecesTest, OneShotsPlayTheirClipsByNameAndAMissingNameIsSilent) {
    BuildSound();
    // ElementsAre compares the whole list in order, so an extra voice would fail here as well as a
    // missing one.
    EXPECT_THAT(run.audio().PlayedPaths(), ElementsAre("Sounds/BGM_Normal"));  // from the start
    SoundManager::PlayOneShot("金币");
    SoundManager::PlayOneShot("金币");  // on top of the first, not cutting it
    // The constructor wrote no file of this name, and the list below has no entry for it.
    SoundManager::PlayOneShot("没有这个声音");
    SoundManager::PlayOneShot("按钮");
    EXPECT_THAT(run.audio().PlayedPaths(),
                ElementsAre("Sounds/BGM_Normal", "Sounds/金币", "Sounds/金币", "Sounds/按钮"));
    const auto& played = run.audio().played();
    // Entry 0 is the music, so 1 and 2 are the two coin sounds; both still playing shows that the
    // second didn't cut the first.
    EXPECT_TRUE(run.audio().IsPlaying(played[1].voice));
    EXPECT_TRUE(run.audio().IsPlaying(played[2].voice));
}

TEST_F(WorldPiecesTest, PlayingAGivenClipCutsTheLastOne) {
    BuildSound();
    SoundManager::Play(Resources::LoadSound("Sounds/教程"));
    // Copied by value, since the next Play adds to the list and back() then means another voice.
    const auto first = run.audio().played().back().voice;
    SoundManager::Play(Resources::LoadSound("Sounds/购买完物品"));
    EXPECT_FALSE(run.audio().IsPlaying(first));
    EXPECT_EQ(run.audio().PlayedPaths().back(), "Sounds/购买完物品");
    EXPECT_TRUE(Sound().audioSource->isPlaying());
}

TEST_F(WorldPiecesTest, APartyPausesTheNormalMusicAndItsEndResumesItAndStopsThePartyMusic) {
    BuildSound();
    // The normal music started by itself in BuildSound's frame, which makes it the first voice.
    const auto normal = run.audio().played().front().voice;
    run.RunFrames(30);
    Sound().PlayPartyBGM();
    EXPECT_TRUE(run.audio().IsPaused(normal));
    EXPECT_EQ(run.audio().PlayedPaths().back(), "Sounds/BGM_Party");
    const auto party = run.audio().played().back().voice;
    EXPECT_TRUE(run.audio().IsPlaying(party));

    Sound().BackBGM();
    EXPECT_TRUE(run.audio().IsPlaying(normal));  // the same voice: resumed where it was
    EXPECT_FALSE(run.audio().IsPlaying(party));
    // The next party's music starts from its beginning: a new voice.
    Sound().PlayPartyBGM();
    EXPECT_NE(run.audio().played().back().voice, party);
    EXPECT_EQ(run.audio().PlayedPaths().back(), "Sounds/BGM_Party");
}

TEST_F(WorldPiecesTest, WithoutASoundManagerNothingIsPlayed) {
    run.LoadScene("Empty", [](Scene&) {});
    run.RunFrame();
    SoundManager::PlayOneShot("金币");
    // This clip does exist on disk, so the silence comes from the absent manager and not from a
    // failed load.
    SoundManager::Play(Resources::LoadSound("Sounds/金币"));
    EXPECT_TRUE(run.audio().played().empty());
}

TEST_F(WorldPiecesTest, EffectsArePlacedAtTheirPositionUnderTheManagerAndLiveTheirTime) {
    run.LoadScene("Effects", [](Scene& scene) {
        Scene::BuildScope build(scene);
        GameObject& holder = scene.CreateGameObject("EffectManager");
        // Set far from the origin on purpose: the smoke must still stand at world (1, 2, 3), which
        // a position taken as local to the manager would turn into (101, 2, 3).
        holder.transform().SetPosition({100.0f, 0.0f, 0.0f});
        EffectManager& effects = holder.AddComponent<EffectManager>();
        // The order of the entries matters: the smoke request below finds this first one, the
        // rainbow request the empty second one and gets null.
        effects.effectTemplates.push_back(
            Template("Smoke", [](Scene& s, Transform* parent) -> GameObject& {
                return s.CreateGameObject("Smoke", parent);
            }));
        effects.effectTemplates.push_back(Template());  // no rainbow
    });
    run.RunFrame();
    GameObject* smoke =
        EffectManager::CreateEffect(EffectManager::EffectType::WhiteSmokeBomb, {1, 2, 3}, 5.0f);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), &EffectManager::Instance()->transform());
    EXPECT_EQ(smoke->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(EffectManager::CreateEffect(EffectManager::EffectType::RainBowBomb, {}, 5.0f),
              nullptr);
    EXPECT_EQ(EffectManager::CreateEffect(EffectManager::EffectType::Talk, {}, 3.0f), nullptr);

    // A Ref turns false once its object is destroyed, which the raw pointer can't show.
    const Ref<GameObject> alive(smoke);
    // 4.9 s and then 5.1 s in all close in on the lifetime of 5 s from both sides.
    run.RunSeconds(4.9);
    EXPECT_TRUE(alive);
    run.RunSeconds(0.2);
    EXPECT_FALSE(alive);

    run.LoadScene("Empty", [](Scene&) {});
    run.RunFrame();
    EXPECT_EQ(EffectManager::CreateEffect(EffectManager::EffectType::WhiteSmokeBomb, {}, 1.0f),
              nullptr);
}

TEST_F(WorldPiecesTest, TheHopRisesTwoUnitsTurnsOnceAndLandsWhereTheAnimalStood) {
    AnimalUnit& pig = BuildAnimal();
    const glm::vec3 start = pig.startPosition();
    EXPECT_EQ(start, glm::vec3(1.0f, 0.0f, 2.0f));
    pig.DoJump();
    run.RunSeconds(0.25);
    EXPECT_NEAR(pig.transform().localPosition().y, 2.0f, 0.05f);
    // Half way through the turn the animal is upside down: its picture is squashed and flipped.
    const glm::vec3 up = pig.transform().localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The y part is the cosine of the turn, so 0.02 allows about 11 degrees either side of the
    // half turn. A turn about the x axis leaves the x part at 0 throughout, hence the much tighter
    // bound on it.
    EXPECT_NEAR(up.y, -1.0f, 0.02f);
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    EXPECT_TRUE(pig.GetComponent<SpriteRenderer>()->flipX);
    EXPECT_TRUE(pig.isJumping());

    pig.transform().SetLocalPosition(start + glm::vec3(0.0f, 1.0f, 0.0f));
    pig.DoJump();  // ignored while the hop is under way
    EXPECT_TRUE(pig.isJumping());
    // 0.55 s after the first call the hop is over. Had the second call restarted it, only 0.3 s
    // would have passed and it would still be in the air.
    run.RunSeconds(0.3);
    EXPECT_FALSE(pig.isJumping());
    // Compared exactly: the landing has to restore the stored spot itself, with no rounding left
    // from the steps.
    EXPECT_EQ(pig.transform().localPosition(), start);
    EXPECT_EQ(pig.transform().localEulerAngles(), glm::vec3(0.0f));
    EXPECT_FALSE(pig.GetComponent<SpriteRenderer>()->flipX);

    // The next hop starts again from the spot, whatever moved the animal meanwhile.
    pig.transform().SetLocalPosition(start + glm::vec3(0.0f, 5.0f, 0.0f));
    pig.DoJump();
    run.RunFrame();
    // A hop begun from the moved place would be at about 5 here, not below 1.
    EXPECT_LT(pig.transform().localPosition().y, 1.0f);
    run.RunSeconds(0.6);
    EXPECT_EQ(pig.transform().localPosition(), start);
}

TEST_F(WorldPiecesTest,
       AOneTimeJumpShowsTheHappyPictureForHalfARealSecondAndRestartsOnASecondCall) {
    AnimalUnit& pig = BuildAnimal();
    SpriteRenderer& picture = *pig.GetComponent<SpriteRenderer>();
    Time::SetTimeScale(2.0f);  // a party: the half second stays a real half second
    pig.DoActionOneTime(AnimalUnit::AnimationType::Jump);
    // At double speed this is 0.6 s of game time, so a half second counted in game time would
    // already be over and the idle picture back.
    run.RunSeconds(0.3);
    EXPECT_EQ(picture.sprite, "animal_pig_happy");
    pig.DoActionOneTime(AnimalUnit::AnimationType::Jump);
    // Without the restart the first call's half second would have ended 0.2 s before this check.
    run.RunSeconds(0.4);  // 0.7 s after the first call, 0.4 s after the second
    EXPECT_EQ(picture.sprite, "animal_pig_happy");
    run.RunSeconds(0.15);
    EXPECT_EQ(picture.sprite, "animal_pig");
    EXPECT_EQ(pig.animator()->GetInteger("animation"), 0);
    // The time scale is static and outlives the scene, so it is put back by hand; a failed EXPECT
    // doesn't leave the test, so this line is still reached.
    Time::SetTimeScale(1.0f);

    pig.DoAction(AnimalUnit::AnimationType::Jump);  // stays until changed
    // Four times the length of a one-time jump, so a timer left running would show.
    run.RunSeconds(2.0);
    EXPECT_EQ(picture.sprite, "animal_pig_happy");
}
