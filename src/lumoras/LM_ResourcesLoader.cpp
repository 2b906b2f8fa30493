/*
 * Turns a request's url into a file in the resources folder and completes the request with its
 * content in a single Update. The extension is stripped first, then FindResource picks the file,
 * and the requested type decides between text and bytes. A missing file and an unsupported type
 * take the same failure path.
 */
#include "lumoras/LM_ResourcesLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Paths.h"
#include "lumoras/LM_AssetT.h"

namespace fs = std::filesystem;

namespace {

// Drops an extension of the last path segment only: a "." in a folder
// name is part of the name.
std::string WithoutExtension(const std::string& url) {
    const auto dot = url.rfind('.');
    const auto slash = url.rfind('/');
    // "gamedata/draw1.json" becomes "gamedata/draw1", while "v1.2/draw1" stays whole because its
    // last dot comes before the last slash.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return url;
    return url.substr(0, dot);
}

}  // namespace

std::string LM_ResourcesLoader::FindResource(const std::string& name) {
    const fs::path wanted = fs::path(Paths::ResourcesFolder()) / name;
    std::error_code err;
    // An exact match wins over any file that has the same stem plus an extension.
    if (fs::is_regular_file(wanted, err)) return wanted.string();
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(wanted.parent_path(), err)) {
        if (entry.is_regular_file() && entry.path().stem() == wanted.filename()) matches.push_back(entry.path());
    }
    if (matches.empty()) return "";
    // Directory iteration order is unspecified, so sorting makes the choice repeatable:
    // "draw1.json" is taken before "draw1.txt".
    std::sort(matches.begin(), matches.end());
    return matches.front().string();
}

void LM_ResourcesLoader::Update() {
    const std::string path = WithoutExtension(asset->url());
    // Other types skip the search; the empty name leads to the failure below.
    const std::string file = (Wants<std::string>() || Wants<Bytes>()) ? FindResource(path) : "";
    Progress(LM_Asset::DefaultWeight, LM_Asset::DefaultWeight);
    if (file.empty()) {
        Fail(true, "Resource <" + path + "> does not exist or not of requested type <" + asset->typeName() + ">");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (Wants<std::string>())
        Complete(std::string(bytes.begin(), bytes.end()));
    else
        Complete(std::move(bytes));
}
