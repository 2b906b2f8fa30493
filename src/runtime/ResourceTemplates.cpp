/*
 * Keeps one template per name; adding a name again replaces the earlier one.
 */
#include "runtime/ResourceTemplates.h"

void ResourceTemplates::Add(const std::string& resourceName, Template objectTemplate) {
    templates_[resourceName] = std::move(objectTemplate);
}

void ResourceTemplates::Remove(const std::string& resourceName) { templates_.erase(resourceName); }

Template ResourceTemplates::Load(const std::string& resourceName) const {
    // Indexing with [] would insert missing names, so find does the lookup.
    auto found = templates_.find(resourceName);
    return found == templates_.end() ? Template() : found->second;
}
