#pragma once
// A loaded scene: a name and its root objects (children of a hidden root).
// Scenes are built by named builders registered with SceneManager.

#include <memory>
#include <string>

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const;
    SceneObject* GetRoot(size_t index) const;
    // The hidden root whose children are this scene's root objects.
    SceneObject& Root() const { return *root_; }

private:
    std::string name_;
    std::unique_ptr<SceneObject> root_;
};
