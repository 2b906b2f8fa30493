#pragma once
// Writes every generated resource and the manifests.

#include <string>

class ArtGenerator {
public:
    // Returns false, after telling stderr what failed, when any file could
    // not be made.
    static bool Run(const std::string& outDir, const std::string& fontDir);
};
