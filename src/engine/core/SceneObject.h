#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform,
// components and children.
//
//     SceneObject* card = SceneObject::Create("Card", pile);
//     auto* image = card->AddComponent<Image>();
//     card->SetParent(dragHolder);              // keeps its world position
//     Destroy(card);                            // takes effect at frame end
//
// Objects are owned by their parent, root objects by their scene; keep a
// Handle<SceneObject> to refer to one across frames. Changing children
// (adding, removing, reordering, activating) marks the parent's layout group
// dirty. Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

class Component;
class LayoutGroup;
class Scene;

class SceneObject {
public:
    // A new active object under parent, or at the root of the active scene.
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    const Lifetime& Life() const { return life_; }
    Scene* GetScene() const { return scene_; }
    bool IsDestroying() const { return destroying_; }

    // Hierarchy. Parent() is null for a root object.
    SceneObject* Parent() const;
    size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const { return children_[index].get(); }
    // Null parent moves the object to the root of its scene. With
    // worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values stay as they are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const SceneObject* ancestor) const;
    // The first descendant (depth first) with that name, or null.
    SceneObject* Find(const std::string& name) const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    size_t ComponentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    void MarkLayoutDirty();

private:
    friend class Engine;
    friend class Scene;

    SceneObject(std::string name, Scene* scene);
    Component* Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    std::unique_ptr<SceneObject> Detach();
    void Adopt(std::unique_ptr<SceneObject> child, size_t index);
    void ChildrenChanged();
    void SetScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool isSceneRoot_ = false;
    Transform transform_{*this};
    Lifetime life_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    LayoutGroup* layout_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// Ends the object (with its children) or the component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Moves a root object (a child is first moved to the root) into the scene
// that no scene load unloads.
void DontDestroyOnLoad(SceneObject* object);

// --- Templates -----------------------------------------------------------------

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* up = this; up; up = up->Parent())
        if (T* found = up->GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_) {
        if (!includeInactive && !child->active_) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    for (const auto& child : children_) {
        if (!includeInactive && !child->active_) continue;
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Component completes the picture for callers that include only this header.
#include "engine/core/Component.h"
