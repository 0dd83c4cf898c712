#pragma once

#include <functional>
#include <memory>
#include <string>

class GameObject;
class Scene;
class Transform;

// What a template runs: builds a fresh hierarchy under `parent` and returns its root.
struct TemplateRecipe {
    std::string name;
    std::function<GameObject&(Scene& scene, Transform* parent)> build;
};

// A template (prefab): a recipe that builds a fresh object hierarchy, configured and wired,
// every time it is instantiated (Scene::Instantiate). References the recipe sets up between
// the objects it builds point into that copy, since every copy is built anew:
//
//     Template coin("Coin", [](Scene& scene, Transform* parent) -> GameObject& {
//         GameObject& root = scene.CreateGameObject("Coin", parent);
//         root.AddComponent<CoinFly>().icon = &scene.CreateGameObject("Icon", &root.transform());
//         return root;
//     });
//
// Copies are cheap to hand around (the recipe is shared). An empty Template is none.
class Template {
public:
    using Build = std::function<GameObject&(Scene& scene, Transform* parent)>;

    Template() = default;
    Template(std::string name, Build build);

    explicit operator bool() const { return recipe_ != nullptr; }
    const std::string& name() const;
    const std::shared_ptr<const TemplateRecipe>& recipe() const { return recipe_; }

private:
    friend class GameObject;
    explicit Template(std::shared_ptr<const TemplateRecipe> recipe) : recipe_(std::move(recipe)) {}
    std::shared_ptr<const TemplateRecipe> recipe_;
};
