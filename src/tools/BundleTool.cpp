/*
 * Packs files into named bundles and writes them out for each platform. Run reads the arguments,
 * has Pack build every bundle in memory and refuses equal contents, then calls WritePlatform once
 * for each platform. That writes a server copy of each bundle, a packaged copy unless the bundle
 * is server-only, a text index of the packaged ones and a manifest of them all. Helpers report
 * failure through a shared error string, which Run prints and turns into an exit status.
 */
#include "tools/BundleTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "lumoras/AssetBundle.h"
#include "lumoras/AssetBundleManifest.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_Platform.h"
#include "tools/CommandLine.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Built once and used for all platforms; the name also goes into the scrambling when the files are
// written.
struct Packed {
    std::string name;
    Bytes bytes;  // the bundle as built, before scrambling
    LM_Hash128 hash;
};

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    // Empty parts are dropped, so "a,,b," gives a and b, and an empty text gives no parts.
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool ReadBytes(const fs::path& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as read, with no bytes; only a stream error fails.
    return !in.bad();
}

bool WriteBytes(const fs::path& path, const Bytes& bytes, std::string& error) {
    // The result is ignored because a folder that could not be made shows up as a failed write
    // below.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) return true;
    error = "cannot write " + path.string();
    return false;
}

// NAME=PATH: the file, or every file of the folder in name order, as assets.
bool Pack(const std::string& argument, Packed& packed, std::string& error) {
    // The first equals sign divides the argument, so the path may hold more: "cards=art/a=b" gives
    // the name cards and the path art/a=b. An empty name or path is refused.
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size())
        return error = "\"" + argument + "\" is not NAME=PATH", false;
    packed.name = argument.substr(0, equals);
    const fs::path path = argument.substr(equals + 1);
    std::error_code err;
    std::vector<fs::path> files;
    if (fs::is_directory(path, err)) {
        // Only files directly in the folder are taken; subfolders are not entered.
        for (const auto& entry : fs::directory_iterator(path, err))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // directory_iterator gives no fixed order, so sorting keeps the order in which assets are
        // added the same from run to run.
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(path, err)) {
        files.push_back(path);
    }
    if (files.empty()) return error = "no file to pack at " + path.string(), false;
    AssetBundle bundle;
    for (const auto& file : files) {
        Bytes bytes;
        if (!ReadBytes(file, bytes)) return error = "cannot read " + file.string(), false;
        // Assets are named without folder or extension: ace.png becomes "ace".
        bundle.AddBytes(file.stem().string(), bytes);
    }
    packed.bytes = bundle.ToBytes();
    packed.hash = AssetBundle::ContentHash(packed.bytes);
    return true;
}

Bytes ManifestBundle(const std::vector<Packed>& bundles) {
    AssetBundleManifest manifest;
    // Server-only bundles are listed too, so the manifest covers more than bundles.txt does.
    for (const Packed& packed : bundles) manifest.Add(packed.name, packed.hash);
    AssetBundle bundle;
    bundle.AddText(AssetBundleManifest::AssetName, manifest.ToJson());
    return bundle.ToBytes();
}

bool WritePlatform(const fs::path& out, const std::string& platform, const std::vector<Packed>& bundles,
                   const std::set<std::string>& serverOnly, std::string& error) {
    // The platform name is shared state and stays at the last platform written.
    LM_Platform::SetName(platform);
    const fs::path server = out / "server" / LM_BundleMode::GetSubpath(LM_BundleMode::mode()) / platform;
    const std::string extension = LM_BundleMode::GetExtension(LM_BundleMode::mode());
    // Server files are found by bundle name, packaged ones by content hash, and each is encoded by
    // its own LM_BundleMode call.
    for (const Packed& packed : bundles) {
        if (!WriteBytes(server / (packed.name + extension), LM_BundleMode::ServerFile(packed.bytes, packed.name), error))
            return false;
        if (!serverOnly.count(packed.name) &&
            !WriteBytes(out / "packaged" / "ab" / packed.hash.ToString(),
                        LM_BundleMode::PackagedFile(packed.bytes, packed.name), error))
            return false;
    }
    std::string index;
    for (const Packed& packed : bundles)
        if (!serverOnly.count(packed.name)) index += packed.name + " " + packed.hash.ToString() + "\n";
    const Bytes manifest = ManifestBundle(bundles);
    if (!WriteBytes(out / "packaged" / "bundles.txt", Bytes(index.begin(), index.end()), error)) return false;
    // The manifest is written last, under the platform's name in both places, and that name is
    // also the one passed for encoding.
    return WriteBytes(server / (platform + extension), LM_BundleMode::ServerFile(manifest, platform), error) &&
           WriteBytes(out / "packaged" / "ab" / platform, LM_BundleMode::PackagedFile(manifest, platform), error);
}

// Returns the status it is given so that callers can print and leave in one statement: 2 for a
// wrong command line, 1 for work that failed.
int Fail(std::ostream& err, const std::string& message, int status) {
    err << "solitaire-tool bundle: " << message << '\n';
    return status;
}
}  // namespace

int BundleTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--out", "--platforms", "--server-only"}, {}, &error)) return Fail(err, error, 2);
    if (!line.Has("--out")) return Fail(err, "--out is required", 2);
    if (line.Arguments().empty()) return Fail(err, "no bundle to make (NAME=PATH...)", 2);
    // All bundles are packed and compared before WritePlatform runs, so an unreadable input stops
    // the tool with nothing written.
    std::vector<Packed> bundles;
    for (const std::string& argument : line.Arguments()) {
        Packed packed;
        // An argument with no equals sign is treated as a usage error; other failures of Pack give
        // 1.
        if (!Pack(argument, packed, error)) return Fail(err, error, argument.find('=') == std::string::npos ? 2 : 1);
        // A packaged copy is named by its content's hash and scrambled with its bundle's name, so two
        // bundles of equal content cannot both be packaged.
        for (const Packed& other : bundles)
            if (other.hash == packed.hash)
                return Fail(err, other.name + " and " + packed.name + " hold the same content", 2);
        bundles.push_back(std::move(packed));
    }
    const auto serverOnlyList = SplitCommas(line.Value("--server-only"));
    const std::set<std::string> serverOnly(serverOnlyList.begin(), serverOnlyList.end());
    std::vector<std::string> platforms = SplitCommas(line.Value("--platforms"));
    // With no platform listed, the name LM_Platform currently holds is used.
    if (platforms.empty()) platforms.push_back(LM_Platform::Name());
    for (const std::string& platform : platforms)
        if (!WritePlatform(line.Value("--out"), platform, bundles, serverOnly, error)) return Fail(err, error, 1);
    out << bundles.size() << " bundles for " << platforms.size() << " platform(s) in " << line.Value("--out") << '\n';
    return 0;
}
