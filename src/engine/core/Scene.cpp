/*
 * Hangs a scene's root objects under one hidden SceneObject, flagged so that Parent() reports them
 * as parentless.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

Scene::Scene(std::string name) : name_(std::move(name)) {
    root_.reset(new SceneObject(name_, this));
    root_->isSceneRoot_ = true;
}

// Defined here, where SceneObject is a complete type that unique_ptr can delete.
Scene::~Scene() = default;

size_t Scene::RootCount() const { return root_->ChildCount(); }

SceneObject* Scene::GetRoot(size_t index) const { return root_->GetChild(index); }
