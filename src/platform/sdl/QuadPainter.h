#pragma once

#include <vector>

#include <SDL.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Draws textured quads through SDL_RenderGeometry: world quads projected by a camera's
// view-projection matrix, and screen quads (rotated UI rectangles, sliced and filled images).
// SDL maps textures affinely, so a world quad is cut into a grid in world space and every grid
// point projected, which keeps perspective straight. Vertex buffers are reused across frames.
class QuadPainter {
public:
    // Texture coordinates of a quad, u to the right and v down, within [0, 1].
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    explicit QuadPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void SetViewport(int width, int height, const glm::mat4& viewProjection);
    int width() const { return width_; }
    int height() const { return height_; }
    // World point -> screen pixel (origin top left, y down); false behind the camera.
    bool Project(const glm::vec3& world, glm::vec2& screen) const;
    // Where a world quad (corners as DrawWorldQuad takes them) lands when it projects to an
    // upright axis-aligned rectangle, as a billboard facing the camera does: its edges on whole
    // pixels (the pixels its triangles would cover), and whether it is seen mirrored (its left
    // corner to the right). False for any other quad: tilted, perspective-bent, upside down,
    // empty, behind the camera, or more than twice the output's size.
    bool ProjectRect(const glm::vec3 corners[4], SDL_FRect& rect, bool& mirrored) const;

    // The grid points DrawWorldQuad projects for a world quad, appended row by row from the
    // bottom edge: screen x, y and 1 (0 behind the camera, x and y then 0).
    void ProjectGrid(const glm::vec3 corners[4], int grid, std::vector<glm::vec3>& out) const;
    static int ClampGrid(int grid);

    // A world quad: corners bottom-left, bottom-right, top-right, top-left (as the texture is
    // seen), cut into grid x grid cells. Cells with a corner behind the camera are left out.
    void DrawWorldQuad(SDL_Texture* texture, const glm::vec3 corners[4], Uv uv, SDL_Color color,
                       int grid);
    // A screen quad: corners top-left, top-right, bottom-right, bottom-left in pixels.
    void DrawScreenQuad(SDL_Texture* texture, const glm::vec2 corners[4], Uv uv, SDL_Color color);
    // An axis-aligned rectangle in pixels (the common UI case: one copy, no geometry).
    void DrawRect(SDL_Texture* texture, SDL_FRect dst, Uv uv, SDL_Color color);
    // A 9-sliced rectangle: borders (left, bottom, right, top) in texture pixels stay unscaled
    // (scaled down together if the rectangle is smaller), the middle stretches.
    void DrawNineSlice(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border, float borderScale,
                       SDL_Color color);
    // A radial fill: the part of the rectangle swept by `amount` of a turn from a start angle
    // (degrees clockwise from 12 o'clock), clockwise or not.
    void DrawRadial(SDL_Texture* texture, SDL_FRect dst, float amount, float startDegrees,
                    bool clockwise, SDL_Color color);

    int geometryCalls() const { return geometryCalls_; }

private:
    void Flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    glm::mat4 viewProjection_{1.0f};
    int width_ = 1;
    int height_ = 1;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<glm::vec3> projected_;
    int geometryCalls_ = 0;
};
