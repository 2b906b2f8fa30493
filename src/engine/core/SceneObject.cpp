/*
 * Builds and rearranges the scene tree, in which a parent owns its children through unique_ptr.
 * Moves go through Detach and Adopt, which hand over ownership and mark the layout groups at both
 * ends dirty. Changes of activity, parent or components are then passed to the engine's sync
 * calls, except while a scene is being built. Destroy only queues its target with the engine.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/LayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
// Aborts instead of returning null, so callers use the reference without a check.
Engine& RunningEngine() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Scene object used with no engine running");
        std::abort();
    }
    return *engine;
}

// 2 by 4 gives 0.5; a divisor of about zero returns the value unchanged, which keeps infinities
// out of the scale.
float SafeRatio(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : value; }
}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    Engine& engine = RunningEngine();
    // Without a parent there must be an active scene, whose hidden root becomes the host.
    SceneObject* host = parent ? parent : &engine.ActiveScene()->Root();
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<SceneObject> object(new SceneObject(name, host->scene_));
    SceneObject* raw = object.get();
    host->Adopt(std::move(object), host->children_.size());
    return raw;
}

bool SceneObject::ActiveInHierarchy() const {
    if (destroying_) return false;
    // Follows parent_ and not Parent(), so the hidden scene root's own flag counts too.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The layout is marked even during a build; only the engine's sync is left out then.
    if (parent_) parent_->ChildrenChanged();
    Engine& engine = RunningEngine();
    if (!engine.Building()) engine.SyncTree(this);
}

SceneObject* SceneObject::Parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (isSceneRoot_ || destroying_ || (parent && parent->destroying_)) return;
    SceneObject* host = parent ? parent : &scene_->Root();
    if (host == parent_) return;
    // Going under its own descendant would make the subtree own itself and cut it off from the
    // scene. IsChildOf counts the object itself, so becoming its own parent is refused as well.
    if (host->IsChildOf(this)) {
        Log::Error("SetParent refused: " + name_ + " cannot go under its own descendant");
        return;
    }
    // Read before the move, while the world values still follow from the old parent.
    const Vector3 position = transform_.Position();
    const float rotation = transform_.Rotation();
    const Vector3 scale = transform_.LossyScale();

    // The host is not the present parent, so Detach leaves its child count alone and the index
    // means the end in whichever order the arguments are evaluated.
    host->Adopt(Detach(), host->children_.size());
    if (host->scene_ != scene_) SetScene(host->scene_);

    if (worldPositionStays) {
        const SceneObject* up = Parent();
        // World scale 2 under a parent of scale 4 becomes local 0.5; a root object takes its world
        // scale as the local one.
        const Vector3 parentScale = up ? up->transform_.LossyScale() : Vector3{1, 1, 1};
        transform_.SetLocalScale(
            {SafeRatio(scale.x, parentScale.x), SafeRatio(scale.y, parentScale.y), SafeRatio(scale.z, parentScale.z)});
        transform_.SetRotation(rotation);
        transform_.SetPosition(position);
    }
    Engine& engine = RunningEngine();
    // New ancestors may differ in activity from the old ones, so the whole subtree is synced.
    if (!engine.Building()) engine.SyncTree(this);
}

size_t SceneObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    // Kept because Detach clears parent_. The index applies to the list without this object: in A
    // B C D, moving B to 2 inserts it into A C D and gives A C B D. Larger values are cut to the
    // end.
    SceneObject* parent = parent_;
    std::unique_ptr<SceneObject> self = Detach();
    parent->Adopt(std::move(self), std::min(index, parent->children_.size()));
}

// The count still includes this object, so it is one too high after Detach and gets clamped to the
// end.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->children_.size() : 0); }

void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Everything below the first child is searched before the second child. The object itself is not
// tested, and inactive objects are found too.
SceneObject* SceneObject::Find(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (SceneObject* below = child->Find(name)) return below;
    }
    return nullptr;
}

void SceneObject::MarkLayoutDirty() {
    if (layout_) layout_->MarkDirty();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // Cached so that ChildrenChanged needs no search; a layout group added later replaces an
    // earlier one here.
    if (auto* group = dynamic_cast<LayoutGroup*>(raw)) layout_ = group;
    components_.push_back(std::move(component));
    Engine& engine = RunningEngine();
    // Registered even during a build, when only the sync is put off.
    engine.Register(raw);
    if (!engine.Building()) engine.SyncComponent(raw);
    return raw;
}

void SceneObject::RemoveComponent(Component* component) {
    // layout_ points into components_, so it is cleared before the component it names is erased.
    if (component == layout_) layout_ = nullptr;
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

// The caller becomes the owner: dropping the result destroys the object with its children. scene_
// is left as it was, for SetParent to update. Null when there is no parent.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    SceneObject* parent = parent_;
    if (!parent) return nullptr;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    parent->ChildrenChanged();
    return self;
}

// The index must not exceed the child count; callers pass the count itself or a clamped value.
void SceneObject::Adopt(std::unique_ptr<SceneObject> child, size_t index) {
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ChildrenChanged();
}

void SceneObject::ChildrenChanged() {
    if (layout_) layout_->MarkDirty();
}

void SceneObject::SetScene(Scene* scene) {
    scene_ = scene;
    // Every descendant stores its own scene pointer, so a move between scenes has to reach them
    // all.
    for (auto& child : children_) child->SetScene(scene);
}

void Destroy(SceneObject* object) {
    // An object already marked as being destroyed is not queued again.
    if (!object || object->IsDestroying()) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(component);
}

void DontDestroyOnLoad(SceneObject* object) {
    Engine* engine = Engine::Current();
    if (!object || !engine) return;
    Scene& surviving = engine->SurvivingScene();
    // An object already in the surviving scene keeps its place, even as a child.
    if (object->GetScene() == &surviving) return;
    object->SetParent(&surviving.Root(), true);
    // Made to survive while a scene is being built, it has left the tree that
    // wakes when the build ends: it wakes with it all the same.
    if (engine->Building()) {
        engine->BeginBuild();
        engine->EndBuild(object);
    }
}
