#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assetgen/Sprite.h"

namespace assetgen {

// Every sprite of the game. Art modules plan their drawings as recipes; DrawAll runs them
// (in parallel) and keeps the sprites in plan order, which is the order of the manifest.
class SpriteBook {
public:
    using Recipe = std::function<Sprite()>;

    void Plan(Recipe recipe);
    // Runs every planned recipe not yet drawn. Throws std::logic_error on a repeated name.
    void DrawAll();
    // The same in steps, for callers that share the threads with other work: draw each
    // planned recipe (any order, any thread), then collect them in plan order.
    size_t Planned() const { return recipes.size(); }
    void DrawPlanned(size_t i);
    void Collect();
    const std::vector<Sprite>& All() const { return sprites; }
    // The sprite with this name, or none.
    const Sprite* Find(std::string_view name) const;

    // A named, ordered list of sprite names for the game to index: the skins of a figure,
    // the hats by hat index, the frames of an effect.
    void AddSet(std::string name, std::vector<std::string> members);
    const std::vector<std::pair<std::string, std::vector<std::string>>>& Sets() const {
        return sets;
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> sets;
    std::vector<Recipe> recipes;
    std::vector<Sprite> drawn;
    std::vector<Sprite> sprites;
};

}  // namespace assetgen
