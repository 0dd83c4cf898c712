#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/ObjectId.h"
#include "platform/engine/time/CoroutineScheduler.h"
#include "platform/engine/time/DelayedCallQueue.h"

class Component;
class GameObject;
class Template;
class Transform;

// The scene: owns every scene object (and so every component), keeps them in creation order
// for the per-frame hooks, and queues what is created and destroyed so that changes take effect
// at fixed points of the frame (see Engine::RunFrame):
//   - a component added outside a build awakes at once; one added while a template or the scene
//     builder is building awakes when that build ends, so the build can configure and wire
//     everything first;
//   - Start runs in the Start phase of the next frame (a component started in that phase can
//     make more, which start in the same phase: the phase loops until nothing new appears);
//   - Destroy only marks: the object stops running at once and is destroyed, with OnDisable and
//     OnDestroy for its whole hierarchy, in the frame's destruction phase.
// Reloading destroys every object (with hooks) except those kept by DontDestroyOnLoad, then
// runs the scene's builder again. Class-wide (static) values are untouched.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }

    // The running engine's scene (nullptr when none).
    static Scene* Current() { return current_; }

    // Objects.
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds a copy of a template under `parent` (its name gets "(Clone)"). An empty template
    // is an error: it is logged and an empty object stands in.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    // Copies a scene object that was made from a template (an inactive template object kept in
    // the scene, say) by running the same recipe, then giving the copy the original's name +
    // "(Clone)", tag, layer, active flag and local placement (world placement when
    // worldPositionStays). Changes made to the original's children after it was built are not
    // copied. nullptr (logged) when the original has no recipe.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    void Destroy(GameObject& object);
    // Destroy after that many seconds of game time (the timer lives with the object).
    void Destroy(GameObject& object, float delaySeconds);
    // Removes one component (not the Transform) at the end of the frame.
    void Destroy(Component& component);
    // Keeps the object's root through scene reloads.
    void DontDestroyOnLoad(GameObject& object);

    // Lookups (hierarchy order; active objects only unless said otherwise).
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    int objectCount() const { return static_cast<int>(objects_.size()); }
    const std::vector<Transform*>& roots() const { return roots_; }

    // Loading. Load() destroys the scene's objects and runs the builder now; asked from inside a
    // hook or a frame it is done at the frame's end instead, like RequestReload().
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    void Load();
    void RequestReload() { reloadRequested_ = true; }
    bool reloadRequested() const { return reloadRequested_; }

    // While a build scope lives, added components wait to awake until it ends (nestable).
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
        ~BuildScope() { scene_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    CoroutineScheduler& coroutines() { return coroutines_; }
    DelayedCallQueue& delayedCalls() { return delayed_; }

    // Frame phases, run by Engine::RunFrame in its order.
    void RunStarts();
    void RunUpdates();
    void RunCoroutinesAndDelayedCalls();
    void RunLateUpdates();
    void RunEndOfFrame();
    void FlushDestroyed();
    void PerformRequestedReload();
    // Application quit: OnApplicationQuit for every awake component, in creation order.
    void NotifyApplicationQuit();
    // OnApplicationPause(paused) for every awake component, in creation order.
    void NotifyApplicationPause(bool paused);
    // Destroys every object now (with hooks); persistent ones too when asked.
    void DestroyAll(bool includePersistent);
    void SetInFrame(bool value) { inFrame_ = value; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void BeginBuild();
    void EndBuild();
    void Register(Component& component);
    void Reconcile(Component& component);
    void UpdateActiveState(GameObject& root);
    void CollectActivityChanges(GameObject& object, bool parentActive,
                                std::vector<GameObject*>& changed);
    void OnParentChanged(GameObject& object);
    void CallHook(Component& component, void (Component::*hook)(), const char* hookName);
    void MarkForDestruction(GameObject& object);
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void FreeSubtree(GameObject& object);
    void CompactBehaviours();
    template <class Visit>
    bool Walk(const Transform& from, bool includeInactive, Visit&& visit) const;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> behaviours_;  // creation order; nullptr where one was destroyed
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> startScratch_;
    std::vector<ObjectId> buildList_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> componentDestroyQueue_;
    CoroutineScheduler coroutines_;
    DelayedCallQueue delayed_;
    Builder builder_;
    int buildDepth_ = 0;
    int hookDepth_ = 0;
    int holes_ = 0;
    bool flushing_ = false;
    bool inFrame_ = false;
    bool reloadRequested_ = false;
    static inline Scene* current_ = nullptr;
};

#include "platform/engine/object/GameObject.h"

template <class Visit>
bool Scene::Walk(const Transform& from, bool includeInactive, Visit&& visit) const {
    GameObject& go = from.gameObject();
    if (!includeInactive && !go.activeInHierarchy()) {
        return false;
    }
    if (visit(go)) {
        return true;
    }
    for (int i = 0; i < from.childCount(); ++i) {
        if (Walk(from.GetChild(i), includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    for (Transform* root : roots_) {
        if (Walk(*root, includeInactive, [&](GameObject& go) {
                found = go.GetComponent<T>();
                return found != nullptr;
            })) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (Transform* root : roots_) {
        Walk(*root, includeInactive, [&](GameObject& go) {
            go.GetComponents<T>(out);
            return false;
        });
    }
}
