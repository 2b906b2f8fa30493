/*
 * Finds the file for a request's id and answers the request from it in a single Update. LocalPath
 * turns the id into a path, or refuses it with an empty string; Update then checks that the file
 * exists, notes its write time and hands over the content in the wanted type. LM_AssetUpdater
 * names its web copies with the same LocalPath and judges their age by that write time.
 */
#include "lumoras/LM_FileIOLoader.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "lumoras/AssetBundle.h"
#include "lumoras/LM_AssetT.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string LM_FileIOLoader::LocalPath(const std::string& basePath, const std::string& id) {
    // "file:///data/x" is the file "/data/x".
    if (id.rfind("file://", 0) == 0) return id.substr(7);
    std::string name;
    for (char c : id)
        if (std::string_view(":;?&%=").find(c) == std::string_view::npos) name += c;
    ReplaceAll(name, "//", "/");
    if (name.empty() || name.front() == '/') return "";
    // Whole path parts are compared, so "a/../b" is refused and "a..b" is not. The cleaned name
    // must be the one tested, as ".:./x" turns into "../x" only once the colon is removed.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return "";
    return basePath + name;
}

void LM_FileIOLoader::Update() {
    const std::string path = LocalPath(asset->basePath, asset->assetId);
    // Fail gets false when no file can be found and true further down, when the file exists but
    // cannot be delivered as the wanted type.
    if (path.empty()) {
        Fail(false, " File not found !\nUnsafe local name <" + asset->assetId + ">\n" + asset->ToString());
        return;
    }
    asset->SetBasePathAndUrl(asset->basePath, path);
    if (asset->log) asset->log->url = path;

    std::error_code err;
    if (!std::filesystem::is_regular_file(path, err)) {
        Fail(false, " File not found !\n" + path + "\n" + asset->ToString());
        return;
    }
    asset->lastModification = std::filesystem::last_write_time(path, err);
    if (Wants<std::string>()) {
        const Bytes bytes = ReadBytes(path);
        Complete(std::string(bytes.begin(), bytes.end()));
    } else if (Wants<Bytes>()) {
        Complete(ReadBytes(path));
    } else if (Wants<AssetBundlePtr>()) {
        auto bundle = AssetBundle::FromBytes(ReadBytes(path));
        if (!bundle)
            Fail(true, "File <" + path + "> exist but is not an AssetBundle!\n" + asset->ToString());
        else
            Complete(bundle);
    } else {
        Fail(true, "Unsupported load type <" + asset->typeName() + "> \n" + path + "\n" + asset->ToString());
    }
}
