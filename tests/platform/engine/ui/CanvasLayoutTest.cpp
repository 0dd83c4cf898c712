/*
 * Builds small canvases in a test scene and checks where rectangles land in screen pixels and
 * which items the draw list produces. The tests follow one path: make a canvas and its children,
 * set anchors, groups or layers, bring the layout up to date, then compare corners or draw items
 * with numbers worked out by hand. That update is either a call to ForceUpdateCanvases or a call
 * to UIDrawList::Build, which is used here without a forced update before it. Expected positions
 * count from the bottom left of the screen with y upwards, and canvas units become pixels through
 * the scale factor.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "UITestSupport.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/Camera.h"

namespace {

// Drops z so that corners and local positions can be compared with flat screen or canvas
// coordinates. A wrong depth would therefore go unnoticed in these comparisons.
glm::vec2 XY(const glm::vec3& v) {
    return {v.x, v.y};
}

using UILayout = UITest;

// A HUD corner badge (top right, 20 x 30 in from the corner) and a bar stretched over the lower
// half with 20 units of margin left and right, at several screen sizes: both follow the canvas
// scale that matching width or height gives.
TEST_F(UILayout, AnchorsAndPivotsPlaceRectanglesAtEveryScreenSize) {
    struct Case {
        int w, h;
        float match;
        float scale;  // expected canvas scale factor
        // Expand cases leave match at 0, and the smaller of the two screen to reference ratios
        // decides. For 1536x2048 these are 1536/1080 = 1.422 and 2048/1920 = 1.0667, so 1.0667 is
        // expected.
        bool expand = false;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},     // the reference resolution
        {540, 960, 0.0f, 0.5f},       // a smaller phone of the same shape
        {540, 960, 1.0f, 0.5f},       //   matching height gives the same
        {1080, 1080, 0.0f, 1.0f},     // a square screen matching width: a shorter canvas
        {1080, 1080, 1.0f, 0.5625f},  // matching height: a wider canvas
        // Expanding: the canvas is never narrower than 1080 nor shorter than 1920 units.
        {1080, 2520, 0.0f, 1.0f, true},     // 9:21: a taller canvas
        {540, 1170, 0.0f, 0.5f, true},      // 9:19.5
        {1536, 2048, 0.0f, 1.0667f, true},  // 3:4: a wider one
        {1920, 1080, 0.0f, 0.5625f, true},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " +
                     std::to_string(c.match));
        Screen::SetSize(c.w, c.h);
        GameObject& canvasObject = MakeCanvas();
        Canvas& canvas = *canvasObject.GetComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        if (c.expand) {
            canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
        }

        // With anchors and pivot all at the top right corner, the position is the offset of the
        // badge's own top right corner from the canvas corner, so negative values move it inwards.
        RectTransform& badge = MakeRect(canvasObject, "Badge", {-20, -30}, {200, 100});
        badge.SetAnchors({1, 1}, {1, 1});
        badge.SetPivot({1, 1});
        // Between stretched anchors the size is added to the anchor span. A width of -40 makes the
        // bar 40 units narrower than the canvas, shared as 20 on each side, and a height of 0
        // keeps exactly the lower half.
        RectTransform& bar = MakeRect(canvasObject, "Bar", {0, 0}, {-40, 0});
        bar.SetAnchors({0, 0}, {1, 0.5f});
        Canvas::ForceUpdateCanvases();

        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        const float s = canvas.scaleFactor();
        const auto b = badge.GetWorldCorners();  // bl, tl, tr, br in screen pixels
        ExpectNear2(XY(b[2]), {c.w - 20 * s, c.h - 30 * s}, 1e-2f);
        // The bottom left corner lies one badge size further in: 20 + 200 = 220 and 30 + 100 = 130
        // units, both scaled to pixels.
        ExpectNear2(XY(b[0]), {c.w - 220 * s, c.h - 130 * s}, 1e-2f);
        const auto r = bar.GetWorldCorners();
        ExpectNear2(XY(r[0]), {20 * s, 0}, 1e-2f);
        ExpectNear2(XY(r[2]), {c.w - 20 * s, c.h * 0.5f}, 1e-2f);
        // The rect is in canvas units, not pixels. At 1080x1080 matching height the canvas is 1080
        // / 0.5625 = 1920 units wide, so the bar measures 1880.
        EXPECT_NEAR(bar.rect().width(), c.w / s - 40, 1e-2f);
        // Removes this case's canvas and runs a frame, so the next screen size starts with a
        // canvas of its own.
        scene.Destroy(canvasObject);
        Frame();
    }
}

TEST_F(UILayout, AnchoredPositionSurvivesParentResizeAndFollowsDirectTransformMoves) {
    GameObject& canvasObject = MakeCanvas();
    RectTransform& panel = MakeRect(canvasObject, "Panel", {0, 0}, {400, 400});
    RectTransform& child = MakeRect(panel.gameObject(), "Child", {10, -10}, {50, 50});
    child.SetAnchors({0, 1}, {0, 1});  // top left of the panel
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(10, -10));
    // The panel's top left is at (-200, 200) from its centre, and adding the anchored (10, -10)
    // gives (-190, 190).
    EXPECT_EQ(XY(child.transform().localPosition()), glm::vec2(-190, 190));

    panel.SetSizeDelta({600, 200});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(10, -10));
    // At 600 x 200 the panel's top left moves to (-300, 100). The anchored offset is what stays
    // fixed, so the local position is derived again as (-290, 90).
    EXPECT_EQ(XY(child.transform().localPosition()), glm::vec2(-290, 90));

    // A tween moves the local position: the anchored position moves with it and stays moved.
    child.transform().SetLocalPosition({-290, 110, 0});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(10, 10));
    Canvas::ForceUpdateCanvases();
    // The second update must not restore the old place: the direct move has to be stored as the
    // new anchored offset, (-290 + 300, 110 - 100) = (10, 10).
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(10, 10));
    EXPECT_EQ(XY(child.transform().localPosition()), glm::vec2(-290, 110));
}

// Screen <-> local through an overlay canvas and through a perspective camera looking at a
// canvas from an angle: a point's local coordinates survive the trip to the screen and back.
TEST_F(UILayout, ScreenPointToLocalPointInvertsLocalToScreen) {
    GameObject& camObject = scene.CreateGameObject("UICamera");
    camObject.transform().SetPosition({3, 2, -10});
    camObject.transform().SetEulerAngles({10, -15, 5});
    Camera& cam = camObject.AddComponent<Camera>();

    for (bool throughCamera : {false, true}) {
        SCOPED_TRACE(throughCamera ? "camera canvas" : "overlay canvas");
        GameObject& canvasObject = MakeCanvas();
        Canvas& canvas = *canvasObject.GetComponent<Canvas>();
        if (throughCamera) {
            canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
            canvas.worldCamera = &cam;
            canvas.planeDistance = 20;
        }
        RectTransform& pane = MakeRect(canvasObject, "Pane", {120, -300}, {300, 200});
        // Rotation and uneven scale make the inverse undo the pane's whole transform; a conversion
        // that handled just an offset would fail here.
        pane.transform().SetLocalEulerAngles({0, 0, 30});
        pane.transform().SetLocalScale({1.5f, 0.75f, 1});
        Canvas::ForceUpdateCanvases();
        const Camera* eventCamera = canvas.camera();
        // An overlay canvas reports no camera. The null is passed on to both conversions below,
        // where world coordinates already are screen pixels.
        EXPECT_EQ(eventCamera, throughCamera ? &cam : nullptr);

        // The pane's centre, its top left corner and a point 10 units inside its bottom right
        // corner.
        for (glm::vec2 local : {glm::vec2{0, 0}, glm::vec2{-150, 100}, glm::vec2{140, -90}}) {
            const glm::vec3 world = pane.transform().TransformPoint({local.x, local.y, 0});
            const glm::vec2 screen = RectTransform::WorldToScreenPoint(eventCamera, world);
            glm::vec2 back;
            // Asserted rather than expected because back has no value of its own until the call
            // fills it. A screen point seen through a camera is a whole ray, and the pane's plane
            // picks the one point on it.
            ASSERT_TRUE(pane.ScreenPointToLocalPoint(screen, eventCamera, back));
            ExpectNear2(back, local, 0.05f);
        }
        // The canvas fills the screen: its corners land on the screen's corners.
        const auto corners = canvas.rectTransform().GetWorldCorners();
        // No screen size is set in this test, so it relies on starting at 1080 by 1920.
        ExpectNear2(RectTransform::WorldToScreenPoint(eventCamera, corners[0]), {0, 0}, 0.05f);
        ExpectNear2(RectTransform::WorldToScreenPoint(eventCamera, corners[2]), {1080, 1920},
                    0.05f);
        scene.Destroy(canvasObject);
        Frame();
    }
}

TEST_F(UILayout, HorizontalLayoutPlacesActiveChildrenInOrder) {
    GameObject& canvasObject = MakeCanvas();
    RectTransform& row = MakeRect(canvasObject, "Row", {0, 0}, {1000, 200});
    HorizontalLayoutGroup& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.paddingLeft = 20;
    layout.paddingRight = 30;
    layout.paddingTop = 5;
    RectTransform& a = MakeRect(row.gameObject(), "A", {0, 0}, {100, 50});
    RectTransform& hidden = MakeRect(row.gameObject(), "Hidden", {0, 0}, {100, 50});
    RectTransform& b = MakeRect(row.gameObject(), "B", {0, 0}, {150, 80});
    // An inactive child takes neither its width nor a gap, so B follows A directly although Hidden
    // sits between them.
    hidden.gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();

    // Row spans x -500..500, y -100..100 in the canvas.
    const auto ac = a.GetWorldCorners();
    const auto bc = b.GetWorldCorners();
    const glm::vec2 rowOrigin{540 - 500, 960 + 100};  // the row's top left on screen
    ExpectNear2(XY(ac[1]), rowOrigin + glm::vec2{20, -5});
    ExpectNear2(XY(bc[1]), rowOrigin + glm::vec2{20 + 100 + 10, -5});
    // The bottom is at 5 + 80 = 85 below the row's top: the group positions B but leaves its
    // height of 80 alone.
    ExpectNear2(XY(bc[0]), rowOrigin + glm::vec2{130, -85});
    // Comes to 310, from the padding, the active children and the single gap between them. The
    // row's actual width of 1000 plays no part.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 20 + 100 + 10 + 150 + 30);

    b.transform().SetAsFirstSibling();
    Canvas::ForceUpdateCanvases();
    ExpectNear2(XY(b.GetWorldCorners()[1]), rowOrigin + glm::vec2{20, -5});
    // B now leads, so A starts at 20 + 150 + 10 = 180.
    ExpectNear2(XY(a.GetWorldCorners()[1]), rowOrigin + glm::vec2{180, -5});
}

// Keeps the list's order, since that order is what the tests check. Each item's graphic must still
// exist when this runs.
std::vector<std::string> DrawNames(const std::vector<UIDrawItem>& items) {
    std::vector<std::string> names;
    for (const UIDrawItem& i : items) {
        names.push_back(i.graphic->gameObject().name());
    }
    return names;
}

TEST_F(UILayout, DrawListGoesBackToFrontAcrossCanvasesParentsAndSiblings) {
    GameObject& popup = MakeCanvas("Popup", 10);  // made first, drawn last
    GameObject& game = MakeCanvas("Game", 0);
    Image& panel = MakeImage(game, "Panel", {0, 0}, {800, 800});
    MakeImage(panel.gameObject(), "Child1", {0, 0}, {100, 100});
    Image& child2 = MakeImage(panel.gameObject(), "Child2", {0, 0}, {100, 100});
    MakeImage(game, "Hud", {0, 0}, {100, 100});
    MakeImage(popup, "Tip", {0, 0}, {100, 100});
    Image& off = MakeImage(game, "Off", {0, 0}, {100, 100});
    off.gameObject().SetActive(false);

    std::vector<UIDrawItem> items;
    UIDrawList::Build(items);
    // A parent comes before its children and its whole subtree before the next sibling, so Child1
    // and Child2 precede Hud. Off is inactive and leaves no item.
    EXPECT_EQ(DrawNames(items),
              (std::vector<std::string>{"Panel", "Child1", "Child2", "Hud", "Tip"}));

    child2.transform().SetAsFirstSibling();
    panel.transform().SetAsLastSibling();
    // The same vector is used again, and the five expected names show that Build replaces the
    // earlier items instead of adding to them.
    UIDrawList::Build(items);
    EXPECT_EQ(DrawNames(items),
              (std::vector<std::string>{"Hud", "Panel", "Child2", "Child1", "Tip"}));
}

TEST_F(UILayout, DrawListCarriesEffectiveAlphaTintFillAndText) {
    GameObject& canvasObject = MakeCanvas();
    CanvasGroup& outer = canvasObject.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    RectTransform& group = MakeRect(canvasObject, "Group", {0, 0}, {500, 500});
    group.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& bar = MakeImage(group.gameObject(), "Bar", {0, 0}, {200, 20});
    bar.SetColor({1, 0, 0, 0.8f});
    bar.sprite = "UI/bar";
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.25f);
    Image& empty = MakeImage(canvasObject, "Empty", {0, 0}, {10, 10});
    empty.type = Image::Type::Filled;
    // A filled image with nothing to show yields no draw item, and neither does the text without
    // content made below.
    empty.SetFillAmount(0.0f);
    Text& label =
        MakeRect(canvasObject, "Label", {0, 0}, {300, 60}).gameObject().AddComponent<Text>();
    label.SetFontSize(40);
    label.SetText("<color=#00FF00>12</color>/s");
    MakeRect(canvasObject, "Blank", {0, 0}, {1, 1}).gameObject().AddComponent<Text>();

    // Changing the size after everything is built means that Build itself has to pick up the new
    // scale of 0.5.
    Screen::SetSize(540, 960);
    std::vector<UIDrawItem> items;
    UIDrawList::Build(items);
    ASSERT_EQ(DrawNames(items), (std::vector<std::string>{"Bar", "Label"}));
    const UIDrawItem& b = items[0];
    // Group alphas multiply down the hierarchy: 0.5 * 0.5 = 0.25, times the bar's own 0.8 gives
    // 0.2. The label sits under the outer group alone and gets 0.5.
    EXPECT_FLOAT_EQ(b.color.a, 0.8f * 0.25f);
    EXPECT_EQ(b.sprite, "UI/bar");
    EXPECT_FLOAT_EQ(b.fillAmount, 0.25f);
    EXPECT_EQ(b.fillFraction, glm::vec4(0, 0, 0.25f, 1));
    // The bounds cover the full bar, 200 x 20 units halved to 100 x 10 pixels. The fill does not
    // shrink them; it travels separately in fillFraction as left, bottom, right, top.
    ExpectNear2(b.min, {270 - 50, 480 - 5});
    ExpectNear2(b.max, {270 + 50, 480 + 5});
    const UIDrawItem& t = items[1];
    EXPECT_EQ(t.kind, UIDrawItem::Kind::Text);
    // Font sizes follow the canvas scale as well: 40 units become 20 pixels.
    EXPECT_NEAR(t.fontPixels, 20.0f, 1e-4f);
    ASSERT_EQ(t.runs->size(), 2u);
    // The colour tag is removed from the text and becomes the colour of its run, while the group
    // alpha stays in the item's own colour.
    EXPECT_EQ((*t.runs)[0].text, "12");
    EXPECT_EQ((*t.runs)[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ((*t.runs)[1].text, "/s");
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
}

TEST_F(UILayout, FillAmountsAreClampedAndCutTheRightSide) {
    Image& img = MakeImage(MakeCanvas(), "Img", {0, 0}, {10, 10});
    img.type = Image::Type::Filled;
    struct Case {
        float in;
        float stored;
    };
    // NaN needs its own handling, because every ordering comparison with it is false and a plain
    // clamp can let it through. It has to end up as 0.
    for (Case c : {Case{-0.5f, 0.0f}, Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{NAN, 0.0f}}) {
        img.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.stored) << c.in;
    }
    // Sets the amount again, since the loop's last case left it at 0.
    img.SetFillAmount(0.4f);
    img.fillMethod = Image::FillMethod::Horizontal;
    EXPECT_EQ(img.FillFraction(), glm::vec4(0, 0, 0.4f, 1));
    img.fillOrigin = 1;
    // Origin 1 fills from the right: the visible part starts at 1 - 0.4 = 0.6 and runs to the
    // right edge.
    EXPECT_EQ(img.FillFraction(), glm::vec4(0.6f, 0, 1, 1));
    img.fillMethod = Image::FillMethod::Vertical;
    img.fillOrigin = 0;
    EXPECT_EQ(img.FillFraction(), glm::vec4(0, 0, 1, 0.4f));
    img.fillMethod = Image::FillMethod::Radial360;  // drawn as a pie by the renderer
    // A rectangle cannot describe a pie, so the fraction stays whole whatever the fill amount.
    EXPECT_EQ(img.FillFraction(), glm::vec4(0, 0, 1, 1));
}

TEST_F(UILayout, CanvasThroughACameraIsDrawnOnlyWhenTheCameraSeesItsLayer) {
    Camera& cam = scene.CreateGameObject("UICamera").AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 10;
    GameObject& canvasObject = MakeCanvas();
    canvasObject.SetLayer(Layers::UI);
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &cam;
    MakeImage(canvasObject, "Img", {0, 0}, {108, 192});
    std::vector<UIDrawItem> items;

    cam.SetCullingMaskToLayer(Layers::UI);
    UIDrawList::Build(items);
    ASSERT_EQ(items.size(), 1u);
    // Bounds are in screen pixels even through a camera: half of 108 x 192 around the screen
    // centre (540, 960). The orthographic size of 10 does not show in them.
    ExpectNear2(items[0].min, {540 - 54, 960 - 96}, 0.01f);
    ExpectNear2(items[0].max, {540 + 54, 960 + 96}, 0.01f);

    // The mask now leaves out the canvas's layer. Build must also clear the item kept from the
    // previous call, or the list would not be empty.
    cam.SetCullingMaskToLayer(Layers::Default);
    UIDrawList::Build(items);
    EXPECT_TRUE(items.empty());
}

}  // namespace
