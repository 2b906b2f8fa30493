/*
 * Saves pictures and sounds below a root folder and keeps the lists the manifests are built from.
 * A Save makes the folder through Prepare, writes the file, then passes the outcome to Record,
 * which adds the path to the written or the failed list. Just that last step holds the lock, so
 * threads can encode files side by side. WriteManifests sorts the written list without the lock,
 * so all saving threads must have finished.
 */
#include "ResourceWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "Image.h"
#include "Wave.h"

namespace fs = std::filesystem;

namespace {

// Orders "cf/cardface0/2.png" before "cf/cardface0/10.png": runs of digits
// compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const unsigned long va = std::stoul(a.substr(i, ei - i)), vb = std::stoul(b.substr(j, ej - j));
            if (va != vb) return va < vb;
            // Runs of equal value are skipped whole, even when their lengths differ, as with "2"
            // and "02".
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One string ran out first, and the one with less left sorts first. Equal strings give false,
    // as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

std::string ResourceWriter::Prepare(const std::string& relativePath) {
    const fs::path path = fs::path(root_) / relativePath;
    // An error here is dropped because a missing folder shows up when the file itself is written.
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
    std::sort(files_.begin(), files_.end(), NaturalLess);
    std::ofstream all(Prepare("manifest.txt"), std::ios::trunc);
    std::ofstream sounds(Prepare("sound/manifest.txt"), std::ios::trunc);
    const std::string soundDir = "sound/";
    for (const std::string& f : files_) {
        all << f << '\n';
        if (f.compare(0, soundDir.size(), soundDir) == 0) sounds << f.substr(soundDir.size()) << '\n';
    }
    // The sound manifest never goes through Record, so it is added by hand, after the sorted
    // paths.
    all << "sound/manifest.txt\n";
    return all.good() && sounds.good();
}
