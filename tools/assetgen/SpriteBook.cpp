/*
 * Turns queued drawing functions into finished sprites: each result lands in the slot with its
 * recipe's index, and Collect moves the slots over in plan order, whatever order the drawing ran
 * in.
 */
#include "assetgen/SpriteBook.h"

#include <set>
#include <stdexcept>
#include <string>

#include "assetgen/Parallel.h"

namespace assetgen {

void SpriteBook::Plan(Recipe recipe) {
    recipes.push_back(std::move(recipe));
    // Recipes have their slots before drawing starts, so concurrent DrawPlanned calls write
    // separate elements and nothing reallocates.
    drawn.resize(recipes.size());
}

void SpriteBook::DrawAll() {
    Parallel::For(recipes.size(), [this](size_t i) { DrawPlanned(i); });
    Collect();
}

void SpriteBook::DrawPlanned(size_t i) {
    drawn[i] = recipes[i]();
}

void SpriteBook::Collect() {
    recipes.clear();
    std::set<std::string, std::less<>> names;
    for (const Sprite& s : sprites) {
        names.insert(s.name);
    }
    for (Sprite& s : drawn) {
        // The set starts with earlier batches' names, so repeats across batches throw too.
        if (!names.insert(s.name).second) {
            throw std::logic_error("sprite drawn twice: " + s.name);
        }
        sprites.push_back(std::move(s));
    }
    drawn.clear();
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
