#pragma once
// The folder of asset bundles and their manifests behind GET /bundles/...:
// request paths are confined to it (no "..", no absolute paths, no links
// leading out), and each file carries an ETag of its bytes so a loader's
// revalidation is answered 304.

#include <filesystem>
#include <optional>
#include <string>

struct BundleFile {
    std::string bytes;
    std::string etag;          // quoted, as the header carries it
    std::string lastModified;  // HTTP date
};

class BundleFiles {
public:
    // An empty root serves nothing.
    explicit BundleFiles(const std::string& root);

    // The file at the relative request path, or nothing when it is outside
    // the folder, not a regular file or unreadable.
    std::optional<BundleFile> Read(const std::string& relative) const;

private:
    std::optional<std::filesystem::path> Resolve(const std::string& relative) const;

    std::filesystem::path root_;
};
