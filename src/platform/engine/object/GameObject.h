#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/object/EngineObject.h"

class Component;
class Scene;
class Template;
struct TemplateRecipe;
class Transform;

// A scene object: a name, a tag, a rendering layer, an active flag, its Transform and its
// components, all owned by it; the object itself is owned by its Scene. Make one with
// Scene::CreateGameObject or Scene::Instantiate; end it with Scene::Destroy (at the end of the
// frame). Objects cannot be copied; a copy is made from a template (Scene::Instantiate).
class GameObject final : public EngineObject {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    // "Untagged" unless set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag_ == value; }
    // Rendering layer, 0 to 31 (see Layers); out-of-range values are refused.
    int layer() const { return layer_; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    // Own flag, and whether the object and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Turns the object on or off. Its components (and those below it) get OnEnable/OnDisable;
    // turning off stops their step sequences (delayed calls keep waiting).
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // Destroy was asked for the object (or an ancestor); it is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Adds a component; Awake and OnEnable run at once when the object is active (after the
    // build when the object is being built by a template or the scene builder).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // The first component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This object first, then its descendants depth first; inactive objects are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors; inactive objects skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The hierarchy seen from the object (the same as through transform()).
    int ChildCount() const;
    GameObject& ChildAt(int index) const;
    GameObject* Parent() const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& GetComponentAt(int index) const {
        return *components_.at(static_cast<std::size_t>(index));
    }

    // The recipe this object was built by (Scene::Instantiate of a template), if any: copying
    // this object runs it again.
    const std::shared_ptr<const TemplateRecipe>& recipe() const { return recipe_; }
    void SetTemplate(const Template& source);

private:
    friend class Scene;
    friend class Transform;
    friend class UIRegistry;

    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::shared_ptr<const TemplateRecipe> recipe_;
    std::size_t sceneIndex_ = 0;  // place in the scene's object list
    int layer_ = 0;
    int enabledPointerHandlers_ = 0;  // kept by UIRegistry
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool finalized_ = false;
    bool persistent_ = false;  // survives scene reloads
};

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Transform.h"

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                return match;
            }
        }
        return nullptr;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* match = dynamic_cast<T*>(c.get())) {
            out.push_back(match);
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (int i = 0; i < ChildCount(); ++i) {
        if (T* found = ChildAt(i).template GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    GetComponents<T>(out);
    for (int i = 0; i < ChildCount(); ++i) {
        ChildAt(i).template GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->Parent()) {
        if (!includeInactive && !go->activeInHierarchy_) {
            continue;
        }
        if (T* found = go->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}
