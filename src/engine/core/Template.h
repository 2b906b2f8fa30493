#pragma once
// An object template: a name and a builder that fills a fresh object with
// components and children. Instantiate creates the object (named after the
// template) under parent, runs the builder, and only then wakes the new tree
// (Awake, OnEnable), so components see their fields already set.
//
//     Template cardTemplate("Card", [](SceneObject& card) {
//         card.AddComponent<Image>();
//         card.AddComponent<Card>();
//     });
//     SceneObject* view = Instantiate(cardTemplate, stocksHolder);
//
// An empty Template (default-constructed) is "no template".

#include <functional>
#include <string>

class SceneObject;

class Template {
public:
    using Builder = std::function<void(SceneObject&)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }
    const Builder& Build() const { return builder_; }

private:
    std::string name_;
    Builder builder_;
};

// The new object at local position zero under parent (a root of the active
// scene when parent is null), or null for an empty template.
SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
