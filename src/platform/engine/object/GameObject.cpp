/*
 * Builds a scene object around its Transform and hands on the changes others must react to. A new
 * component is given its owner, classified for the UI, stored and then registered with the scene;
 * a flipped active flag goes to the scene, which works out who is affected. Questions about the
 * hierarchy are answered by the Transform.
 */
#include "platform/engine/object/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/object/Layers.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/ui/UIRegistry.h"

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    // The Transform is part of the object from the start and never takes part in the hooks.
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    // The Transform takes place 0 of the list, which is why the scene's hook loops start at 1.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    // The -1 that Layers::NameToLayer gives for an unknown name is refused here too, and the old
    // layer stays.
    if (value < 0 || value >= Layers::Count) {
        Log::Error("Engine",
                   "layer " + std::to_string(value) + " is out of range for \"" + name_ + "\"");
        return;
    }
    layer_ = value;
}

void GameObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (int i = 0; i < ChildCount(); ++i) {
        ChildAt(i).SetLayerRecursively(value);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    scene_->UpdateActiveState(*this);
}

void GameObject::SetTemplate(const Template& source) {
    recipe_ = source.recipe();
}

int GameObject::ChildCount() const {
    return transform_->childCount();
}

GameObject& GameObject::ChildAt(int index) const {
    return transform_->GetChild(index).gameObject();
}

GameObject* GameObject::Parent() const {
    Transform* p = transform_->parent();
    return p != nullptr ? &p->gameObject() : nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    UIRegistry::Classify(*component);
    Component& added = *component;
    components_.push_back(std::move(component));
    // Last, because outside a build this runs Awake and OnEnable at once, and they may look for
    // the component on its object.
    scene_->Register(added);
    return added;
}
