/*
 * Checks the world side of the engine: camera projection, raycasts, sprite draw lists, animator
 * states and audio playback. The fixtures build on WorldTest, which fixes the screen at 1080 by
 * 1920 so that pixel positions can be worked out by hand. Tests place objects and then call the
 * query or Build directly, reading the result at once. A frame is run only after a Destroy or
 * where time has to pass.
 */
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/world/Animator.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/Physics.h"
#include "platform/engine/world/SphereCollider.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/headless/RecordingAudio.h"

namespace {

// Takes from v its part along the ray and measures what is left. For a ray from the origin along z
// and p = (3, 4, 7), 7 is removed along z and (3, 4, 0) remains, a distance of 5. The line is
// treated as endless both ways, so a point behind the origin can also give 0. The direction must
// not be zero, or normalize yields NaN.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    const glm::vec3 d = glm::normalize(ray.direction);
    const glm::vec3 v = p - ray.origin;
    return glm::length(v - d * glm::dot(v, d));
}

class WorldTest : public EngineTest {
protected:
    WorldTest() { Screen::SetSize(1080, 1920); }
    ~WorldTest() override { Screen::SetSize(1080, 1920); }

    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject& go = scene.CreateGameObject("Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        // The projection test expects Camera::main to return the camera made here, so a test
        // should make just one.
        go.SetTag("MainCamera");
        return go.AddComponent<Camera>();
    }
};

TEST_F(WorldTest, WorldToScreenToRayRoundTrips) {
    Camera& cam = MakeCamera({2, 10, -8}, {45, 20, 0});
    // Both projections are checked because perspective scales by depth and orthographic does not.
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam.orthographic = ortho;
        for (glm::vec3 p : {glm::vec3{0, 0, 0}, glm::vec3{4, 1, 3}, glm::vec3{-3, 0.5f, 6}}) {
            // The z of a screen point is its depth in front of the camera. x and y alone give only
            // a ray; ScreenToWorldPoint needs z as well to find the point on it.
            const glm::vec3 s = cam.WorldToScreenPoint(p);
            EXPECT_GT(s.z, 0.0f);
            const Ray ray = cam.ScreenPointToRay({s.x, s.y});
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
            const glm::vec3 back = cam.ScreenToWorldPoint(s);
            EXPECT_LT(glm::length(back - p), 1e-3f);
        }
    }
    // Straight ahead lands in the middle of the screen; the camera's up is the screen's up.
    cam.orthographic = false;
    // Ten units along the view axis must give the screen centre, 1080 / 2 and 1920 / 2, with depth
    // 10.
    const glm::vec3 ahead = cam.transform().position() + cam.transform().forward() * 10.0f;
    const glm::vec3 mid = cam.WorldToScreenPoint(ahead);
    EXPECT_NEAR(mid.x, 540.0f, 1e-2f);
    EXPECT_NEAR(mid.y, 960.0f, 1e-2f);
    EXPECT_NEAR(mid.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint(ahead + cam.transform().up()).y, 960.0f);
    // The top edge of the view is half the field of view above the axis.
    const float up = std::tan(glm::radians(30.0f)) * 10.0f;
    // tan(30 degrees) x 10 is about 5.77 units up. This counts on a default vertical field of view
    // of 60 degrees, as the test sets none, and on screen y growing upwards to 1920.
    EXPECT_NEAR(cam.WorldToScreenPoint(ahead + cam.transform().up() * up).y, 1920.0f, 0.05f);
    EXPECT_EQ(Camera::main(), &cam);
}

class PhysicsTest : public WorldTest {
protected:
    // The collider keeps its default size, one unit a side, so a box at z = 5 has its near face at
    // 4.5.
    GameObject& Box(const std::string& name, glm::vec3 at) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>();
        return go;
    }
    // An empty string means no hit. INFINITY is passed only to reach the mask argument behind it.
    std::string HitName(const Ray& ray, std::uint32_t mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, INFINITY, mask) ? hit.gameObject->name() : "";
    }
};

TEST_F(PhysicsTest, RaycastReturnsTheNearestEnabledActiveCollider) {
    GameObject& near = Box("Near", {0, 0, 5});
    GameObject& far = Box("Far", {0, 0, 10});
    GameObject& ball = scene.CreateGameObject("Ball");
    ball.transform().SetPosition({0, 0, 20});
    ball.transform().SetLocalScale({4, 4, 4});
    ball.AddComponent<SphereCollider>();  // radius 0.5 x 4 = 2
    // Runs through the centres of all three objects, so the one hit depends on distance and on
    // which are switched off.
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, &near);
    // The lookup by the base class Collider finds the BoxCollider.
    EXPECT_EQ(hit.collider, near.GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // Two ways out of the raycast are tried: here the component is disabled, and for Far the whole
    // object is made inactive.
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName(ray), "Far");
    far.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject, &ball);
    // The scaled radius counts: 20 - 2 = 18.
    EXPECT_NEAR(hit.distance, 18.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 10.0f));  // beyond the limit
    EXPECT_EQ(HitName({{0, 3, 0}, {0, 0, 1}}), "");   // passes above everything
    EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 0}}), "");   // no direction
    far.SetActive(true);
    // The default mask leaves layer 2 out, so the ray passes through Far to Ball. With only bit 2
    // set, Far is found and Ball is skipped.
    far.SetLayer(2);  // "Ignore Raycast"
    EXPECT_EQ(HitName(ray), "Ball");
    EXPECT_EQ(HitName(ray, 1u << 2), "Far");
}

TEST_F(PhysicsTest, RotatedScaledBoxAndAScreenTapOnATaggedVisitor) {
    GameObject& visitor = Box("Visitor", {3, 0, 12});
    visitor.SetTag("NPC");
    visitor.transform().SetEulerAngles({0, 45, 0});
    visitor.transform().SetLocalScale({2, 4, 2});
    Camera& cam = MakeCamera({0, 6, -4}, {25, 10, 0});
    // Scaled by 4 in height, the box reaches from y = -2 to 2, so this aim point at 1.5 lies
    // inside it and the ray through its pixel must hit.
    const glm::vec3 s = cam.WorldToScreenPoint({3, 1.5f, 12});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay({s.x, s.y}), hit));
    EXPECT_TRUE(hit.gameObject->CompareTag("NPC"));
    // The hit point lies on the box's surface: inside its local box, on a face.
    const glm::vec3 local = visitor.transform().InverseTransformPoint(hit.point);
    // Local space undoes the rotation and scale, so the box spans -0.5 to 0.5 on each axis and a
    // point on a face has 0.5 as its largest absolute coordinate.
    const float m = std::max({std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)});
    EXPECT_NEAR(m, 0.5f, 1e-3f);
    scene.Destroy(visitor);
    // Gives the destruction a frame to take effect before the same ray is cast again.
    Frame();
    EXPECT_FALSE(Physics::Raycast(cam.ScreenPointToRay({s.x, s.y}), hit));
}

TEST_F(WorldTest, WorldDrawOrderIsBackToFrontBySortingOrderThenDepthAndHonoursLayers) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The sprite gets the object's name, so the draw order can be read back from the items as
    // names.
    auto sprite = [&](const std::string& name, float z, int order = 0, int layer = 0) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition({0, 0, z});
        go.SetLayer(layer);
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.sortingOrder = order;
        r.sprite = name;
        return &r;
    };
    sprite("Mid", 10);
    sprite("Near", 5);
    sprite("Far", 50);
    // The camera stands at the origin looking along +z, so this one has a negative depth and must
    // be left out.
    sprite("Behind", -5);
    sprite("Overlay", 80, 1);  // farthest, but a higher sorting order
    sprite("Model", 20, 0, Layers::UI);
    sprite("TooFar", 2000);
    sprite("Twin", 10);  // as deep as Mid and made after it: drawn after it
    // NaN compares false with every number, so in the list it would break the consistent ordering
    // that a sort relies on.
    sprite("Lost", std::numeric_limits<float>::quiet_NaN());  // a broken position: left out

    std::vector<WorldDrawItem> items;
    // Reads items afresh on each call, so it can be used again after every Build.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& i : items) {
            out.emplace_back(i.sprite);
        }
        return out;
    };
    WorldDrawList::Build(cam, items);
    // With order 0 the depths run 50, 20, 10, 10, 5. Overlay comes last in spite of its depth of
    // 80 because the sorting order is compared before depth.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Far", "Model", "Mid", "Twin", "Near", "Overlay"}));
    // Clears that one bit and keeps the other layers visible.
    cam.cullingMask &= ~(1u << Layers::UI);  // the world camera leaves the pane models out
    WorldDrawList::Build(cam, items);
    EXPECT_EQ(names(), (std::vector<std::string>{"Far", "Mid", "Twin", "Near", "Overlay"}));
    cam.SetCullingMaskToLayer(Layers::UI);  // the pane camera shows only them
    WorldDrawList::Build(cam, items);
    EXPECT_EQ(names(), (std::vector<std::string>{"Model"}));
}

TEST_F(WorldTest, BillboardFacesTheCameraAndGroundQuadLiesFlat) {
    Camera& cam = MakeCamera({0, 5, -10}, {30, 0, 0});
    GameObject& go = scene.CreateGameObject("Chick");
    go.transform().SetPosition({0, 0, 0});
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.size = {2, 3};
    // The pivot is the point of the picture that sits on the object's position: here the bottom
    // middle, so a width of 2 runs from x = -1 to 1.
    r.pivot = {0.5f, 0.0f};  // stands on its feet
    std::vector<WorldDrawItem> items;
    WorldDrawList::Build(cam, items);
    ASSERT_EQ(items.size(), 1u);
    // The corners go bottom left, top left, top right, bottom right.
    const auto& w = items[0].world;
    const glm::vec3 up = cam.transform().up();
    EXPECT_LT(glm::length(w[0] - (glm::vec3{-1, 0, 0})), 1e-4f);  // bottom left at the feet
    // The picture rises along the camera's up, not the world's. Pitched by 30 degrees that is
    // about (0, 0.87, 0.5), which puts the top left near (-1, 2.6, 1.5).
    EXPECT_LT(glm::length(w[1] - (glm::vec3{-1, 0, 0} + up * 3.0f)), 1e-4f);
    // Facing the camera: the quad's left and right edges project to equal screen heights.
    EXPECT_NEAR(items[0].screen[0].y, items[0].screen[3].y, 1e-2f);

    r.mode = SpriteRenderer::Mode::GroundQuad;
    WorldDrawList::Build(cam, items);
    for (const glm::vec3& c : items[0].world) {
        EXPECT_NEAR(c.y, 0.0f, 1e-5f);
    }
    // Lying flat, the picture's height of 3 runs along z instead of upwards.
    EXPECT_NEAR(items[0].world[1].z, 3.0f, 1e-5f);
}

// A part laid over a billboard (a visitor's hat) stays on the same spot of it from every view,
// and sorts with it: after it, as made later, whatever else stands around.
TEST_F(WorldTest, AnOffsetPartStaysOnItsBillboardFromEveryViewAndDrawsRightAfterIt) {
    Camera& cam = MakeCamera({0, 5, -10}, {30, 0, 0});
    GameObject& figure = scene.CreateGameObject("Visitor");
    figure.transform().SetPosition({1, 0, 2});
    figure.transform().SetLocalScale({2, 2, 2});
    SpriteRenderer& body = figure.AddComponent<SpriteRenderer>();
    body.size = {1, 1.5f};
    body.pivot = {0.5f, 0.0f};
    GameObject& hatObject = scene.CreateGameObject("Hat", &figure.transform());
    SpriteRenderer& hat = hatObject.AddComponent<SpriteRenderer>();
    hat.size = {0.5f, 0.25f};
    hat.pivot = {0.5f, 0.0f};
    hat.offset = {0.1f, 1.4f};  // near the top of the head, a little right
    GameObject& behind = scene.CreateGameObject("Tree");
    // Only 0.01 farther along z than the figure. All three views look towards +z, so the tree
    // stays the deeper one and must be drawn first.
    behind.transform().SetPosition({1, 0, 2.01f});
    behind.AddComponent<SpriteRenderer>();
    std::vector<WorldDrawItem> items;
    for (const glm::vec3 euler :
         {glm::vec3{30, 0, 0}, glm::vec3{60, 20, 0}, glm::vec3{10, -35, 0}}) {
        cam.transform().SetEulerAngles(euler);
        WorldDrawList::Build(cam, items);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].renderer, behind.GetComponent<SpriteRenderer>());
        EXPECT_EQ(items[1].renderer, &body);
        EXPECT_EQ(items[2].renderer, &hat);
        // Compared exactly on purpose: with equal depths the creation order decides, while even a
        // tiny difference could put the hat under the body or let something come between them.
        EXPECT_EQ(items[1].depth, items[2].depth);
        // The hat's bottom middle is the body's point 0.1 right of and 1.4 above its feet
        // (object units, scaled by 2), in the camera's plane.
        const glm::vec3 feet = (items[1].world[0] + items[1].world[3]) / 2.0f;
        const glm::vec3 expected =
            feet + cam.transform().right() * 0.2f + cam.transform().up() * 2.8f;
        // Corners 0 and 3 are the bottom ones, so their mean is the hat's pivot point.
        const glm::vec3 hatBottom = (items[2].world[0] + items[2].world[3]) / 2.0f;
        EXPECT_LT(glm::length(hatBottom - expected), 1e-4f);
    }
}

TEST_F(WorldTest, AnimatorStateFollowsItsIntegerParameter) {
    Animator& a = scene.CreateGameObject("Cow").AddComponent<Animator>();
    a.AddState("Idle", "animation", 0);
    a.AddState("Jump", "animation", 1);
    a.AddState("Walk", "animation", 2);
    // Idle is both the first state added and the one for 0, which is what an unset parameter
    // reads.
    EXPECT_EQ(a.currentState(), "Idle");
    a.SetInteger("animation", 1);
    // The state changes within SetInteger, before any frame has run.
    EXPECT_EQ(a.currentState(), "Jump");
    Frame(3);
    EXPECT_GT(a.stateTime(), 0.0f);
    // Restarting the state would put its time back to 0, which the next check would notice.
    a.SetInteger("animation", 1);  // same state: keeps running
    EXPECT_GT(a.stateTime(), 0.0f);
    a.SetInteger("animation", 7);  // no state for it: stays
    EXPECT_EQ(a.currentState(), "Jump");
    EXPECT_EQ(a.GetInteger("animation"), 7);
    EXPECT_EQ(a.GetInteger("unknown"), 0);
    // Play goes by name and works although the parameter still holds 7, which matches no state.
    a.Play("Walk");
    EXPECT_EQ(a.currentState(), "Walk");
}

class AudioTest : public WorldTest {
protected:
    AudioTest() { AudioOutput::Use(&audio); }
    // The output is a static pointer to the member audio. It is cleared here because audio is
    // destroyed right after this body and before the base fixture, so later teardown must not
    // reach it.
    ~AudioTest() override { AudioOutput::Use(nullptr); }
    // Makes a clip from names alone: "Sounds/bgm" becomes the pair "Sounds/bgm" and
    // "Sounds/bgm.wav".
    static SoundClip Clip(const std::string& path) {
        return SoundClip(std::make_shared<ResourceFile>(ResourceFile{path, path + ".wav"}));
    }
    RecordingAudio audio;
};

TEST_F(AudioTest, SoundPlayerPlaysPausesResumesAndLayersOneShots) {
    AudioSource& bgm = scene.CreateGameObject("Music").AddComponent<AudioSource>();
    bgm.clip = Clip("Sounds/bgm");
    bgm.loop = true;
    bgm.SetVolume(0.5f);
    bgm.Play();
    EXPECT_TRUE(bgm.isPlaying());
    // Starts are recorded in order and used by index below: 0 is the music, 1 and 2 the one-shots,
    // 3 the music started again.
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_TRUE(audio.played()[0].loop);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);

    bgm.PlayOneShot(Clip("Sounds/金币"));
    bgm.PlayOneShot(Clip("Sounds/金币"));
    EXPECT_EQ(audio.Count("金币"), 2);
    EXPECT_TRUE(bgm.isPlaying());  // one-shots do not cut the music

    bgm.Pause();
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_TRUE(audio.IsPaused(audio.played()[0].voice));
    bgm.Play();  // resumes the paused music, does not restart it
    EXPECT_TRUE(bgm.isPlaying());
    // A count still at 1 shows that the paused voice went on and no second one was started.
    EXPECT_EQ(audio.Count("bgm"), 1);

    bgm.Stop();
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_FALSE(audio.IsPlaying(audio.played()[1].voice));  // stopped with it
    // After Stop there is no voice to resume, so this Play adds a new entry at index 3.
    bgm.Play();
    EXPECT_EQ(audio.Count("bgm"), 2);  // from the start again
    bgm.PlayOneShot(SoundClip{});      // a missing clip: nothing heard
    // One music start, two one-shots and one restart make four; the empty clip adds none.
    EXPECT_EQ(audio.played().size(), 4u);
    // Making the object inactive must silence its running voice without a call to Stop.
    bgm.gameObject().SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(audio.played()[3].voice));
}

}  // namespace
