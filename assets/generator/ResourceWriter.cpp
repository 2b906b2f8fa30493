#include "ResourceWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Image.h"
#include "Wave.h"

namespace fs = std::filesystem;

std::string ResourceWriter::Prepare(const std::string& relativePath) {
    const fs::path path = fs::path(root_) / relativePath;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    return path.string();
}

bool ResourceWriter::Record(const std::string& relativePath, bool ok) {
    const std::lock_guard<std::mutex> hold(lock_);
    (ok ? files_ : failures_).push_back(relativePath);
    return ok;
}

bool ResourceWriter::Save(const std::string& relativePath, const Image& image, bool opaque) {
    return Record(relativePath, image.SavePng(Prepare(relativePath), opaque));
}

bool ResourceWriter::Save(const std::string& relativePath, const Wave& wave) {
    return Record(relativePath, wave.SaveWav(Prepare(relativePath)));
}

bool ResourceWriter::WriteManifests() {
    std::sort(files_.begin(), files_.end());
    std::ofstream all(Prepare("manifest.txt"), std::ios::trunc);
    std::ofstream sounds(Prepare("sound/manifest.txt"), std::ios::trunc);
    const std::string soundDir = "sound/";
    for (const std::string& f : files_) {
        all << f << '\n';
        if (f.compare(0, soundDir.size(), soundDir) == 0) sounds << f.substr(soundDir.size()) << '\n';
    }
    all << "sound/manifest.txt\n";
    return all.good() && sounds.good();
}
