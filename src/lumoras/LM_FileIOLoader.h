#pragma once
// Loads a request from a file: an id starting with "file://" names the file
// itself; any other id is read under the base path as a local name: ":"
// and ";?&%=" removed and "//" made "/", so that "https://host/a.json?v=2"
// is read from "https/host/a.jsonv2" under the base path. Web copies are
// written under the same name, so a copy is found again. A name that would
// leave the base folder (absolute, or climbing with "..") is refused.
// Text (std::string), bytes and bundles are read in the first step; the
// file's last write time goes into the request.

#include "lumoras/LM_Loader.h"

class LM_FileIOLoader : public LM_Loader {
public:
    std::string LoaderName() const override { return "FileIO"; }
    // The file a request is read from (and a web copy written to), for an
    // id and a base path; empty when the id would leave the base folder.
    static std::string LocalPath(const std::string& basePath, const std::string& id);

protected:
    void Update() override;
};
