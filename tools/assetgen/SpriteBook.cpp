#include "assetgen/SpriteBook.h"

#include <set>
#include <stdexcept>
#include <string>

#include "assetgen/Parallel.h"

namespace assetgen {

void SpriteBook::Plan(Recipe recipe) {
    recipes.push_back(std::move(recipe));
}

void SpriteBook::DrawAll() {
    std::vector<Sprite> drawn(recipes.size());
    Parallel::For(recipes.size(), [&](size_t i) { drawn[i] = recipes[i](); });
    recipes.clear();
    std::set<std::string, std::less<>> names;
    for (const Sprite& s : sprites) {
        names.insert(s.name);
    }
    for (Sprite& s : drawn) {
        if (!names.insert(s.name).second) {
            throw std::logic_error("sprite drawn twice: " + s.name);
        }
        sprites.push_back(std::move(s));
    }
}

void SpriteBook::AddSet(std::string name, std::vector<std::string> members) {
    sets.emplace_back(std::move(name), std::move(members));
}

const Sprite* SpriteBook::Find(std::string_view name) const {
    for (const Sprite& s : sprites) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace assetgen
