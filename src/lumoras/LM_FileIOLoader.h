#pragma once
// Loads a request from a file: an id starting with "file://" names the file
// itself; any other id is read under the base path, with "http://" and
// "https://" in it turned into the folders "http/" and "https/" (where web
// copies are kept). Text (std::string) and bytes are read in the first step;
// the file's last write time goes into the request.

#include "lumoras/LM_Loader.h"

class LM_FileIOLoader : public LM_Loader {
public:
    std::string LoaderName() const override { return "FileIO"; }
    // The file a request is read from, for an id and a base path.
    static std::string LocalPath(const std::string& basePath, const std::string& id);

protected:
    void Update() override;
};
