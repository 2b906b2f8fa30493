#pragma once
// How a pool of source AssetBundle gets its template: the asset library
// implements this and a scene hands it to the pool component. Without a loader
// such pools stay unfilled.

#include <functional>
#include <string>

#include "engine/core/Template.h"

class PoolAssetLoader {
public:
    using Done = std::function<void(Template)>;

    virtual ~PoolAssetLoader() = default;
    // Loads the template named resourceName from the asset bundles and calls done
    // on the main thread, at once or in a later frame, with an empty template when
    // the load failed.
    virtual void LoadTemplate(const std::string& resourceName, Done done) = 0;
};
