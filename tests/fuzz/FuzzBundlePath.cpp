// The request path of GET /bundles/... on the game's server, resolved in
// its bundle folder. Whatever the path, no byte from outside the folder is
// served: beside the folder lies a secret file, and inside it a link to it.

#include <filesystem>
#include <fstream>

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "server/BundleFiles.h"

namespace {
constexpr const char* Secret = "not to be served";

// root/ holds two bundles and a link out to the secret file beside it.
const BundleFiles& Bundles() {
    static FuzzFolder folder;
    static const BundleFiles bundles = [] {
        const std::string base = folder.Fresh("secret", Secret);
        std::filesystem::create_directories(base + "/root/unc/Android");
        std::ofstream(base + "/root/unc/Android/manifest") << "manifest";
        std::ofstream(base + "/root/unc/Android/bg1.z") << "bundle";
        std::error_code ignored;
        std::filesystem::create_symlink(base + "/secret", base + "/root/link", ignored);
        return BundleFiles(base + "/root");
    }();
    return bundles;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Bundles().Read(FuzzText(data, size));
    FuzzExpect(!file || file->bytes != Secret, "nothing from outside the bundle folder");
    return 0;
}
