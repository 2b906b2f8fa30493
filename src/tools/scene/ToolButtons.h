#pragma once
// The tool scene's controls by name, for scripts: each name's object is the
// one a finger presses.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SceneObject;

class ToolButtons : public Component {
public:
    void Register(const std::string& name, SceneObject* object) { buttons_[name] = Handle<SceneObject>(object); }
    SceneObject* Find(const std::string& name) const {
        auto found = buttons_.find(name);
        return found == buttons_.end() ? nullptr : found->second.Get();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : buttons_) names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, Handle<SceneObject>> buttons_;
};
