#include "platform/sdl/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace {

SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The farm's sky, where no camera draws.
constexpr SDL_Color Sky{142, 206, 235, 255};

// Sides of the disc a debug sphere is drawn as.
constexpr int kSphereSegments = 24;

WorldQuad FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   SDL_Color color) {
    WorldQuad q;
    q.corners[0] = a;
    q.corners[1] = b;
    q.corners[2] = c;
    q.corners[3] = d;
    q.color = color;
    return q;
}

}  // namespace

void SceneDrawList::AddOverlay(const Camera& camera, DrawFrame& frame) {
    const std::vector<DebugDraw::Shape>& shapes = DebugDraw::Shapes();
    if (shapes.empty()) {
        return;
    }
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    for (const DebugDraw::Shape& shape : shapes) {
        const SDL_Color color = ToSdl(shape.color);
        if (shape.kind == DebugDraw::Shape::Kind::Box) {
            const glm::vec3 lo = shape.center - shape.size * 0.5f;
            const glm::vec3 hi = shape.center + shape.size * 0.5f;
            auto corner = [&](int i) {
                return glm::vec3{(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y,
                                 (i & 4) != 0 ? hi.z : lo.z};
            };
            // The six faces, each by its four corners around it.
            static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
            for (const auto& f : kFaces) {
                frame.overlay.push_back(
                    FlatQuad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), color));
            }
        } else {
            // A disc facing the camera, as a fan of triangles (quads with two corners alike).
            auto rim = [&](int i) {
                const float a = glm::two_pi<float>() * static_cast<float>(i) /
                                static_cast<float>(kSphereSegments);
                return shape.center + (right * std::cos(a) + up * std::sin(a)) * shape.radius;
            };
            for (int i = 0; i < kSphereSegments; ++i) {
                const glm::vec3 next = rim(i + 1);
                frame.overlay.push_back(FlatQuad(shape.center, rim(i), next, next, color));
            }
        }
    }
}

glm::mat4 SceneDrawList::ViewProjection(const Camera& camera, int width, int height) {
    const Transform& t = camera.transform();
    const glm::mat4 view =
        glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
    // Half extents of the view (at distance 1 for a perspective camera), as the camera has them.
    const float aspect = camera.aspect();
    glm::vec2 half;
    if (camera.orthographic) {
        half = {camera.orthographicSize * aspect, camera.orthographicSize};
    } else {
        const float h = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        half = {h * aspect, h};
    }
    // Columns of a glm matrix: x' = x / half.x, y' = y / half.y, w' = z (perspective) or 1.
    glm::mat4 proj(0.0f);
    proj[0][0] = 1.0f / half.x;
    proj[1][1] = 1.0f / half.y;
    proj[2][2] = 0.0f;
    if (camera.orthographic) {
        proj[3][3] = 1.0f;
    } else {
        proj[2][3] = 1.0f;
    }
    // The camera's viewport inside the whole output: camera NDC -> output NDC.
    const glm::vec4 px = camera.pixelRect();
    const float w = static_cast<float>(std::max(1, width)),
                h = static_cast<float>(std::max(1, height));
    glm::mat4 viewport(1.0f);
    viewport[0][0] = px.z / w;
    viewport[3][0] = (2.0f * px.x + px.z) / w - 1.0f;
    viewport[1][1] = px.w / h;
    viewport[3][1] = (2.0f * px.y + px.w) / h - 1.0f;
    // The painter expects w > 0 in front; the z row is left zero (no depth buffer).
    return viewport * proj * view;
}

void SceneDrawList::Build(int width, int height, DrawFrame& frame) {
    frame.Clear();
    frame.runs.clear();
    frame.gameFrame = Time::frameCount();
    frame.clear = Sky;
    const float h = static_cast<float>(height);

    if (Camera* camera = Camera::main()) {
        frame.viewProjection = ViewProjection(*camera, width, height);
        WorldDrawList::Build(*camera, world_);
        for (const WorldDrawItem& item : world_) {
            WorldQuad q;
            q.sprite = item.sprite;
            // The engine lists bottom left, top left, top right, bottom right.
            q.corners[0] = item.world[0];
            q.corners[1] = item.world[3];
            q.corners[2] = item.world[2];
            q.corners[3] = item.world[1];
            q.color = ToSdl(item.color);
            q.flipX = item.flipX;
            const bool ground =
                item.renderer != nullptr && item.renderer->mode == SpriteRenderer::Mode::GroundQuad;
            q.grid = ground ? GroundGrid : 1;
            // The ground quads at the back are baked with the sky into one texture, drawn again
            // only when they or the camera move (the renderer compares them every frame).
            q.isStatic = ground;
            frame.world.push_back(q);
        }
        AddOverlay(*camera, frame);
    }

    UIDrawList::Build(ui_);
    runStart_.clear();
    for (const UIDrawItem& item : ui_) {
        UiQuad q;
        q.kind = item.kind == UIDrawItem::Kind::Text ? UiQuad::Kind::Text : UiQuad::Kind::Image;
        // Engine: bottom left, top left, top right, bottom right, y up. Ours: top left first, y
        // down.
        const std::array<glm::vec2, 4>& c = item.corners;
        q.corners[0] = {c[1].x, h - c[1].y};
        q.corners[1] = {c[2].x, h - c[2].y};
        q.corners[2] = {c[3].x, h - c[3].y};
        q.corners[3] = {c[0].x, h - c[0].y};
        q.axisAligned =
            c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y;
        q.color = ToSdl(item.color);
        q.source = item.graphic;
        runStart_.push_back(frame.runs.size());
        if (q.kind == UiQuad::Kind::Image) {
            q.sprite = item.sprite;
            if (item.imageType == Image::Type::Sliced) {
                q.border = item.border;
                q.borderScale = item.pixelScale;
            } else if (item.imageType == Image::Type::Filled) {
                if (item.fillMethod == Image::FillMethod::Radial360) {
                    static constexpr float StartOf[4] = {180.0f, 90.0f, 0.0f,
                                                         270.0f};  // bottom, right, top, left
                    q.fill = UiQuad::Fill::Radial;
                    q.fillAmount = item.fillAmount;
                    q.fillStartDegrees = StartOf[std::clamp(item.fillOrigin, 0, 3)];
                    q.fillClockwise = item.fillClockwise;
                } else {
                    const glm::vec4& f = item.fillFraction;  // y up
                    q.fill = UiQuad::Fill::Part;
                    q.part = {f.x, 1.0f - f.w, f.z, 1.0f - f.y};
                }
            }
        } else if (item.runs != nullptr) {
            for (const TextRun& run : *item.runs) {
                frame.runs.push_back({run.text, ToSdl(run.color)});
            }
            q.runCount = item.runs->size();
            q.layout.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontPixels)));
            const float boxWidth = q.corners[1].x - q.corners[0].x;
            q.layout.wrapWidth = item.horizontalOverflow == Text::HorizontalOverflow::Wrap
                                     ? std::max(1, static_cast<int>(boxWidth))
                                     : 0;
            if (item.minFontPixels > 0.0f) {
                const float boxHeight = q.corners[3].y - q.corners[0].y;
                q.layout.fitWidth = std::max(1, static_cast<int>(boxWidth));
                q.layout.fitHeight = std::max(1, static_cast<int>(boxHeight));
                q.layout.minPixelSize =
                    std::max(1, static_cast<int>(std::lround(item.minFontPixels)));
            }
            const int a =
                static_cast<int>(item.alignment);  // upper, middle, lower x left, centre, right
            q.alignX = static_cast<float>(a % 3) * 0.5f;
            q.alignY = static_cast<float>(a / 3) * 0.5f;
            q.layout.align = a % 3 == 0   ? TextCache::Align::Left
                             : a % 3 == 1 ? TextCache::Align::Center
                                          : TextCache::Align::Right;
        }
        frame.ui.push_back(q);
    }
    // The runs are all gathered now: point each text at its own.
    for (std::size_t i = 0; i < frame.ui.size(); ++i) {
        if (frame.ui[i].kind == UiQuad::Kind::Text && frame.ui[i].runCount > 0) {
            frame.ui[i].runs = frame.runs.data() + runStart_[i];
        }
    }
}
