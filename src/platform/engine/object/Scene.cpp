/*
 * Runs the life of a scene's objects and components, from creation through their hooks to the
 * freeing of memory. A registered component waits for the end of a build or goes straight to
 * Reconcile, which calls Awake, OnEnable and OnDisable and queues Start; the update passes then
 * call those that are started and enabled. Destroy marks and queues, and FlushDestroyed later runs
 * the last hooks and frees the memory. The queues hold ids, not pointers, so an entry whose target
 * has gone is simply skipped.
 */
#include "platform/engine/object/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Template.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeName.h"
#include "platform/engine/ui/UIRegistry.h"

namespace {

// The cast is unchecked, so pass only ids that were taken from a component.
Component* FindComponent(ObjectId id) {
    return static_cast<Component*>(EngineObject::Find(id));
}
GameObject* FindObject(ObjectId id) {
    return static_cast<GameObject*>(EngineObject::Find(id));
}

// A parent comes before its children in the list, so hooks called in list order reach the parent
// first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectSubtree(object.ChildAt(i), out);
    }
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    // Takes the current place only when it is free, so a second scene does not push out the first.
    if (current_ == nullptr) {
        current_ = this;
    }
}

Scene::~Scene() {
    // Persistent objects go as well here, unlike on a reload. Their last hooks run before current_
    // is cleared, so they can still reach the scene through it.
    DestroyAll(true);
    if (current_ == this) {
        current_ = nullptr;
    }
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->gameObject().scene() != this) {
        Log::Error("Engine", "\"" + name + "\" cannot get a parent from another scene");
        parent = nullptr;
    }
    auto* object = new GameObject(*this, std::move(name));
    // This is the place the next line fills; FreeSubtree uses it to remove the object without a
    // search.
    object->sceneIndex_ = objects_.size();
    objects_.emplace_back(object);
    object->transform_->AttachTo(parent, -1);
    // Set directly and not through UpdateActiveState: the new object has only its Transform, so
    // there are no hooks to run.
    object->activeInHierarchy_ = parent == nullptr || parent->gameObject().activeInHierarchy();
    return *object;
}

GameObject& Scene::Instantiate(const Template& source, Transform* parent) {
    if (!source) {
        Log::Error("Engine", "Instantiate of an empty template");
        // A reference has to be returned, so the caller gets a plain object whose name shows what
        // went wrong.
        return CreateGameObject("Missing template", parent);
    }
    // While the scope lives, new components are only queued. Their Awake therefore runs when the
    // recipe is finished and the root has its parent, recipe and name.
    BuildScope scope(*this);
    GameObject& root = source.recipe()->build(*this, parent);
    if (root.transform().parent() != parent) {
        root.transform().SetParent(parent, false);
    }
    root.recipe_ = source.recipe();
    root.name_ += "(Clone)";
    return root;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    if (!original.recipe_) {
        Log::Error("Engine",
                   "cannot copy \"" + original.name() + "\": it was not made from a template");
        return nullptr;
    }
    BuildScope scope(*this);
    // A share of its own keeps the recipe alive while it runs, even if the original lets go of it.
    std::shared_ptr<const TemplateRecipe> recipe = original.recipe_;
    GameObject& copy = recipe->build(*this, parent);
    Transform& t = copy.transform();
    if (t.parent() != parent) {
        t.SetParent(parent, false);
    }
    copy.recipe_ = recipe;
    copy.name_ = original.name_ + "(Clone)";
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    const Transform& from = original.transform();
    // Take an original without a parent at x = 2 and a new parent at x = 10, neither turned nor
    // scaled. With true the copy stands at world x = 2; with false it gets local x = 2 and so
    // stands at world x = 12. The scale is the local one in both cases.
    if (worldPositionStays) {
        t.SetPosition(from.position());
        t.SetRotation(from.rotation());
        t.SetLocalScale(from.localScale());
    } else {
        t.SetLocalPosition(from.localPosition());
        t.SetLocalRotation(from.localRotation());
        t.SetLocalScale(from.localScale());
    }
    copy.SetActive(original.activeSelf());  // inside the build: nothing has awoken yet
    return &copy;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_ || &object.scene() != this) {
        return;
    }
    MarkForDestruction(object);
}

void Scene::MarkForDestruction(GameObject& object) {
    // Every object of the hierarchy is queued, so one moved out of it before the end of the
    // frame still goes: what was below the object when Destroy was asked is destroyed.
    object.destroying_ = true;
    destroyQueue_.push_back(object.id());
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.ChildAt(i);
        // A child marked earlier has already queued its own hierarchy.
        if (!child.destroying_) {
            MarkForDestruction(child);
        }
    }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // A weak handle, since the object may be destroyed before the delay is over; Get then gives
    // nullptr and the call does nothing.
    Ref<GameObject> target = object;
    delayed_.Add(
        object.id(),
        [this, target] {
            if (GameObject* go = target.Get()) {
                Destroy(*go);
            }
        },
        delaySeconds, false);
}

void Scene::Destroy(Component& component) {
    // ChildCount, ChildAt and Parent all go through this pointer, so an object cannot do without
    // its Transform.
    if (&component == component.owner_->transform_) {
        Log::Error("Engine",
                   "the Transform of \"" + component.owner_->name() + "\" cannot be removed");
        return;
    }
    // When the owner is on its way out, DestroyNow takes its components along, so they need no
    // entry of their own.
    if (component.destroying_ || component.owner_->destroying_) {
        return;
    }
    component.destroying_ = true;
    componentDestroyQueue_.push_back(component.id());
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because DestroyAll looks only at roots; on a child it would have
    // no effect.
    object.transform().root().gameObject().persistent_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (Transform* root : roots_) {
        // The callback reports whether a match was found, and a true result from Walk ends the
        // search. With duplicate names, an object under an earlier root wins.
        if (Walk(*root, false, [&](GameObject& go) {
                if (go.name() == name) {
                    found = &go;
                }
                return found != nullptr;
            })) {
            return found;
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (Transform* root : roots_) {
        if (Walk(*root, false, [&](GameObject& go) {
                if (go.CompareTag(tag)) {
                    found = &go;
                }
                return found != nullptr;
            })) {
            return found;
        }
    }
    return nullptr;
}

void Scene::Load() {
    if (hookDepth_ > 0 || inFrame_ || flushing_) {
        reloadRequested_ = true;  // never pull the scene out from under running code
        return;
    }
    // Cleared before the work starts, so a reload that a hook asks for during the teardown or the
    // build sets it again and is not lost.
    reloadRequested_ = false;
    DestroyAll(false);
    if (builder_) {
        BuildScope scope(*this);
        builder_(*this);
    }
}

void Scene::PerformRequestedReload() {
    if (!reloadRequested_) {
        return;
    }
    // Load only leaves a request while inFrame_ is set, so the flag is lowered for this one call
    // and then put back.
    const bool wasInFrame = inFrame_;
    inFrame_ = false;
    Load();
    inFrame_ = wasInFrame;
}

void Scene::DestroyAll(bool includePersistent) {
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) {
        GameObject& go = root->gameObject();
        if (includePersistent || !go.persistent_) {
            Destroy(go);
        }
    }
    // Flushed at once and not at the end of the frame, so Load's builder starts after the old
    // objects are gone.
    FlushDestroyed();
}

void Scene::BeginBuild() {
    ++buildDepth_;
}

void Scene::EndBuild() {
    // Builds may nest: at depth 2 the inner end brings the count to 1 and returns, and only the
    // outer end wakes what both have made.
    if (--buildDepth_ > 0) {
        return;
    }
    // The list is taken out first because the hooks below may start builds of their own, which
    // fill buildList_ again.
    std::vector<ObjectId> built = std::move(buildList_);
    buildList_.clear();
    // All marks are cleared before the first hook runs. Otherwise a hook that switches another
    // object of the same build would have that change ignored, as Reconcile skips components still
    // pending.
    for (ObjectId id : built) {
        if (Component* c = FindComponent(id)) {
            c->pendingAwake_ = false;
        }
    }
    // Each id is looked up again, because an earlier hook may have ended the component's life.
    for (ObjectId id : built) {
        if (Component* c = FindComponent(id)) {
            Reconcile(*c);
        }
    }
}

void Scene::Register(Component& component) {
    // The component remembers its place in behaviours_, so its entry can be cleared later without
    // a search.
    component.updateIndex_ = static_cast<std::int32_t>(behaviours_.size());
    behaviours_.push_back(&component);
    if (buildDepth_ > 0) {
        component.pendingAwake_ = true;
        buildList_.push_back(component.id());
    } else {
        Reconcile(component);
    }
}

// Brings a component's hooks in line with its state: Awake once when its object is first
// active, then OnEnable / OnDisable on every change of "enabled and active in hierarchy".
// Hooks may change that state again; each change reconciles afresh, so the last word wins.
void Scene::Reconcile(Component& c) {
    if (c.pendingAwake_ || c.finalized_ || &c == c.owner_->transform_) {
        return;
    }
    GameObject& go = *c.owner_;
    if (!c.awoken_) {
        if (!go.activeInHierarchy_) {
            return;
        }
        // Only the object's activity counts here, so a disabled component on an active object
        // still gets Awake. The flag is set before the call to keep a nested Reconcile from
        // running Awake twice.
        c.awoken_ = true;
        CallHook(c, &Component::Awake, "Awake");
        if (c.finalized_) {
            return;
        }
    }
    // Read after Awake, which may have changed either flag. If Awake disables its own component,
    // neither OnEnable nor OnDisable follows.
    const bool wanted = c.enabled_ && go.activeInHierarchy_;
    if (wanted && !c.enableReported_) {
        // Recorded before the hook, so a nested call compares with the new state. If OnEnable
        // calls SetActive(false) on its object, the inner Reconcile finds the component reported
        // as enabled and runs OnDisable before OnEnable has returned.
        c.enableReported_ = true;
        UIRegistry::EnabledChanged(c, true);
        // Going on, off and on again before the start phase leaves one entry, because startQueued_
        // stays set until RunStarts takes it.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(c.id());
        }
        CallHook(c, &Component::OnEnable, "OnEnable");
    } else if (!wanted && c.enableReported_) {
        c.enableReported_ = false;
        UIRegistry::EnabledChanged(c, false);
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
}

void Scene::CollectActivityChanges(GameObject& object, bool parentActive,
                                   std::vector<GameObject*>& changed) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) {
        return;  // nothing below changes either
    }
    object.activeInHierarchy_ = now;
    changed.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectActivityChanges(object.ChildAt(i), now, changed);
    }
}

void Scene::UpdateActiveState(GameObject& root) {
    GameObject* parent = root.Parent();
    const bool parentActive = parent == nullptr || parent->activeInHierarchy_;
    std::vector<GameObject*> changed;
    // The flags of the whole hierarchy are set before the first hook runs, so a hook sees the
    // final state of its relatives and not a half-switched tree.
    CollectActivityChanges(root, parentActive, changed);
    for (GameObject* go : changed) {
        // Hooks may add components: walk by index.
        for (std::size_t i = 1; i < go->components_.size(); ++i) {
            Component& c = *go->components_[i];
            Reconcile(c);
            // Asked after Reconcile, because a hook may have switched the object again.
            if (!go->activeInHierarchy_) {
                coroutines_.StopAll(c);
            }
        }
    }
}

// Moving an active object below an inactive parent turns it off in the hierarchy, so its
// components get OnDisable without a call to SetActive.
void Scene::OnParentChanged(GameObject& object) {
    UpdateActiveState(object);
}

// An exception ends only the hook that threw it: it is logged and the caller's loop goes on.
// hookDepth_ is raised during the call, so a Load from inside a hook is put off.
void Scene::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
    ++hookDepth_;
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error("Engine", TypeName(typeid(component)) + "." + hookName + " on \"" +
                                 component.owner_->name() + "\" failed: " + e.what());
    } catch (...) {
        Log::Error("Engine", TypeName(typeid(component)) + "." + hookName + " on \"" +
                                 component.owner_->name() + "\" failed");
    }
    --hookDepth_;
}

void Scene::RunStarts() {
    // Starts may create components that start in this same phase: loop until none is new.
    while (!startQueue_.empty()) {
        // The batch moves to a second list, so starts queued by these hooks land in startQueue_
        // and not in the list being walked. Swapping also lets both lists keep their storage.
        std::swap(startQueue_, startScratch_);
        for (ObjectId id : startScratch_) {
            Component* c = FindComponent(id);
            if (c == nullptr) {
                continue;
            }
            // Cleared even if the start is skipped below; otherwise Reconcile would not queue the
            // component at its next enabling.
            c->startQueued_ = false;
            if (c->started_ || !c->enableReported_ || c->IsDestroying()) {
                continue;  // a disabled one is queued again when it is enabled
            }
            c->started_ = true;
            CallHook(*c, &Component::Start, "Start");
        }
        startScratch_.clear();
    }
}

void Scene::RunUpdates() {
    // Components added during the loop have not started: they are skipped until next frame.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        // Walked by index with the size read afresh, because Update may add components and make
        // the vector move its storage. Freed components leave nullptr behind until
        // CompactBehaviours runs.
        Component* c = behaviours_[i];
        if (c != nullptr && !c->noUpdate_ && c->started_ && c->enableReported_ &&
            !c->IsDestroying()) {
            CallHook(*c, &Component::Update, "Update");
        }
    }
}

void Scene::RunCoroutinesAndDelayedCalls() {
    coroutines_.ResumeDue();
    delayed_.RunDue();
}

void Scene::RunLateUpdates() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c != nullptr && !c->noLateUpdate_ && c->started_ && c->enableReported_ &&
            !c->IsDestroying()) {
            CallHook(*c, &Component::LateUpdate, "LateUpdate");
        }
    }
}

void Scene::RunEndOfFrame() {
    coroutines_.ResumeEndOfFrame();
}

void Scene::NotifyApplicationQuit() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // Disabled components are told as well: it is enough to have had Awake and not yet be
        // finalized.
        if (c != nullptr && c->awoken_ && !c->finalized_) {
            CallHook(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
        }
    }
}

void Scene::NotifyApplicationPause(bool paused) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (c != nullptr && c->awoken_ && !c->finalized_) {
            try {
                c->OnApplicationPause(paused);
            } catch (const std::exception& e) {
                Log::Error("Engine", std::string("OnApplicationPause failed: ") + e.what());
            }
        }
    }
}

void Scene::FlushDestroyed() {
    // A flush asked for by a hook ends here; what the hook queued is picked up by the loop already
    // running.
    if (flushing_) {
        return;
    }
    flushing_ = true;
    // Hooks of the destroyed may destroy more: loop until nothing new appears.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved out so that hooks can add to destroyQueue_ while this batch is walked.
        std::vector<ObjectId> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : objects) {
            // Destroying A with a child B queues both. DestroyNow(A) frees the two together, and
            // the id of B then finds nothing.
            if (GameObject* go = FindObject(id)) {
                DestroyNow(*go);
            }
        }
        // Components come second, so those whose object was freed above are no longer found.
        std::vector<ObjectId> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (ObjectId id : components) {
            if (Component* c = FindComponent(id)) {
                DestroyComponentNow(*c);
            }
        }
    }
    flushing_ = false;
    CompactBehaviours();
}

void Scene::DestroyNow(GameObject& root) {
    // First every hook of the hierarchy (OnDisable for all, then OnDestroy for all), with all
    // objects still alive; a hook may add objects or components below, so go round until every
    // one has had its hooks. Only then is memory freed.
    std::vector<GameObject*> subtree;
    for (;;) {
        subtree.clear();
        CollectSubtree(root, subtree);
        bool pending = false;
        for (GameObject* go : subtree) {
            for (auto& c : go->components_) {
                // Transforms count too: a child added by a hook brings one that is not finalized
                // yet, which forces another round even if the child has no other component.
                pending = pending || !c->finalized_;
            }
        }
        if (!pending) {
            break;
        }
        for (GameObject* go : subtree) {
            go->destroying_ = true;
            for (std::size_t i = 1; i < go->components_.size(); ++i) {
                Component& c = *go->components_[i];
                if (c.finalized_) {
                    continue;
                }
                if (c.enableReported_) {
                    c.enableReported_ = false;
                    UIRegistry::EnabledChanged(c, false);
                    CallHook(c, &Component::OnDisable, "OnDisable");
                }
                coroutines_.StopAll(c);
            }
        }
        for (GameObject* go : subtree) {
            go->finalized_ = true;
            go->transform_->finalized_ = true;
            for (std::size_t i = 1; i < go->components_.size(); ++i) {
                Component& c = *go->components_[i];
                if (c.finalized_) {
                    continue;
                }
                // Marked before OnDestroy, because Reconcile ignores finalized components: nothing
                // the hook does can bring back OnEnable, and the next round passes this one over.
                c.finalized_ = true;
                c.destroying_ = true;
                coroutines_.StopAll(c);
                // A component whose object was never active has had no Awake and so gets no
                // OnDestroy.
                if (c.awoken_) {
                    CallHook(c, &Component::OnDestroy, "OnDestroy");
                }
                coroutines_.StopAll(c);  // in case OnDestroy started one
            }
        }
    }
    // Links inside the hierarchy go with it; the one leading up from the root has to be cut before
    // the memory is freed.
    root.transform_->DetachFromParent();
    FreeSubtree(root);
}

void Scene::FreeSubtree(GameObject& object) {
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) {
        FreeSubtree(child->gameObject());
    }
    for (auto& c : object.components_) {
        if (c->updateIndex_ >= 0) {
            // Set to nullptr and not erased, so the stored places of the other components stay
            // right until CompactBehaviours closes the gaps.
            behaviours_[static_cast<std::size_t>(c->updateIndex_)] = nullptr;
            c->updateIndex_ = -1;
            ++holes_;
        }
    }
    // Swap-remove from the object list; the unique_ptr frees the object and its components.
    const std::size_t index = object.sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // With five objects and index 1, the object at 4 moves to 1 and its sceneIndex_ becomes 1. The
    // last object needs no move and is only popped.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    // The object is freed only after the list is whole again, so destructors do not run in the
    // middle of the swap.
    owned.reset();
}

// Follows the order of DestroyNow for a single component: OnDisable if it was reported enabled,
// then OnDestroy if it had Awake. Coroutines are stopped after each step, so none is left to
// resume on a freed component.
void Scene::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner_;
    if (!c.finalized_) {
        if (c.enableReported_) {
            c.enableReported_ = false;
            UIRegistry::EnabledChanged(c, false);
            CallHook(c, &Component::OnDisable, "OnDisable");
        }
        coroutines_.StopAll(c);
        c.finalized_ = true;
        if (c.awoken_) {
            CallHook(c, &Component::OnDestroy, "OnDestroy");
        }
        coroutines_.StopAll(c);
    }
    if (c.updateIndex_ >= 0) {
        behaviours_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        ++holes_;
    }
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        // This frees the component, so c must not be used afterwards. Those behind it move down
        // one index.
        go.components_.erase(it);
    }
}

// Closes the gaps and keeps the order, so components are still updated in the order they were
// registered. For example, A, null, B, null, C becomes A, B, C, with B now at 1 and C at 2. The
// write place cannot pass the read place, so no entry is overwritten before it is read.
void Scene::CompactBehaviours() {
    if (holes_ == 0) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (Component* c = behaviours_[i]) {
            c->updateIndex_ = static_cast<std::int32_t>(out);
            behaviours_[out++] = c;
        }
    }
    behaviours_.resize(out);
    holes_ = 0;
}
