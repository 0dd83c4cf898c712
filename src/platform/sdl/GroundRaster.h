#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Draws flat textured world quads (the ground and what lies on it) straight into a picture's
// pixels, every pixel mapped through the plane it shows (perspective-correct), the texture
// sampled at its nearest texel. It is what the ground costs while the camera glides: one
// division and one texel per pixel, where the software renderer's triangles pay far more for
// each, with no geometry to build. Pixels are ARGB8888, as the renderer's textures.
class GroundRaster {
public:
    // Pixels to read or write: `pitch` in pixels.
    struct Pixels {
        std::uint32_t* data = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
    };
    struct Texture {
        const std::uint32_t* data = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
        bool opaque = false;  // no see-through texel: copied without blending
    };
    // The part of the texture the quad shows, as fractions (u right, v down).
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    struct Color {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    // The picture drawn into and the camera: world -> clip space, the picture's pixels covering
    // clip space's [-1, 1] square (y up), w > 0 in front of the camera.
    GroundRaster(Pixels target, const glm::mat4& viewProjection);

    // Fills the whole picture with one opaque colour.
    void Clear(Color color);
    // A quad by its corners bottom-left, bottom-right, top-right, top-left as the texture is
    // seen (a flat parallelogram: the top-right corner follows from the other three). Where the
    // texture is see-through, or the colour's alpha below 255, it blends over what is there;
    // the colour multiplies the texels. Parts behind the camera draw nothing.
    void Draw(const glm::vec3 corners[4], const Texture& texture, Uv uv, Color color);

    // Doubles a picture into one twice its size (or one pixel less): each of a pixel's four is
    // mixed 9:3:3:1 from its nearest source pixels, as a linear stretch has it, the edges
    // clamped. `scratch` keeps two doubled rows (grown as needed, kept by the caller).
    static void Double(const Pixels& from, Pixels to, std::vector<std::uint32_t>& scratch);

private:
    Pixels target_;
    glm::mat4 viewProjection_;
};
