#pragma once
// The object templates packaged with the program, by resource name, for pools
// of source Resource ("fx/Sparkle"). The code that packages a resource adds
// its template once at start-up; pools load it by name when they fill.

#include <map>
#include <string>

#include "engine/core/Template.h"
#include "runtime/ApiSingleton.h"

class ResourceTemplates : public ApiSingleton<ResourceTemplates> {
public:
    void Add(const std::string& resourceName, Template objectTemplate);
    void Remove(const std::string& resourceName);
    // The template packaged under resourceName, or an empty one.
    Template Load(const std::string& resourceName) const;

private:
    std::map<std::string, Template> templates_;
};
