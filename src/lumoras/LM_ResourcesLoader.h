#pragma once
// Loads a request from the packaged resources (Paths::ResourcesFolder()).
// Resources are named by path without extension: "gamedata/draw1" finds
// "gamedata/draw1.json" (or the file without an extension). An extension
// on the id is dropped first. Text and bytes are served from any file;
// progress is reported as 10240 of 10240.

#include "lumoras/LM_Loader.h"

class LM_ResourcesLoader : public LM_Loader {
public:
    std::string LoaderName() const override { return "Resources"; }
    // The file that serves a resource name, or empty when none does.
    static std::string FindResource(const std::string& name);

protected:
    void Update() override;
};
