#pragma once
// Writes generated files under the resources folder and remembers each
// relative path for the manifests. Safe to use from several threads.

#include <mutex>
#include <string>
#include <vector>

class Image;
class Wave;

class ResourceWriter {
public:
    explicit ResourceWriter(std::string root) : root_(std::move(root)) {}

    // Each returns false (and notes the failure) when the file cannot be written.
    bool Save(const std::string& relativePath, const Image& image, bool opaque = false);
    bool Save(const std::string& relativePath, const Wave& wave);
    // Writes "manifest.txt" (every file) and "sound/manifest.txt" (the sounds,
    // relative to the sound folder), one path a line, in natural order (card 2
    // before card 10). Call after the
    // last Save.
    bool WriteManifests();

    const std::vector<std::string>& Failures() const { return failures_; }

private:
    std::string Prepare(const std::string& relativePath);
    bool Record(const std::string& relativePath, bool ok);

    std::string root_;
    std::mutex lock_;
    std::vector<std::string> files_;
    std::vector<std::string> failures_;
};
