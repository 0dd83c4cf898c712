#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// How a surface is blended, as data the renderer reads: the blend factors, depth writing, shader
// keywords and the render queue (-1: the shader's own). Switched between the four rendering
// modes by GameTool::SetMaterialRenderingMode.
class Material {
public:
    enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool zWrite = true;
    int renderQueue = -1;
    std::string name;

    void EnableKeyword(std::string_view keyword) {
        if (!IsKeywordEnabled(keyword)) {
            keywords_.emplace_back(keyword);
        }
    }
    void DisableKeyword(std::string_view keyword) {
        std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
    }
    bool IsKeywordEnabled(std::string_view keyword) const {
        return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

    // Keyword names of the blending switches.
    static constexpr std::string_view AlphaTest = "_ALPHATEST_ON";
    static constexpr std::string_view AlphaBlend = "_ALPHABLEND_ON";
    static constexpr std::string_view AlphaPremultiply = "_ALPHAPREMULTIPLY_ON";

private:
    std::vector<std::string> keywords_;
};
