#pragma once
// A private temporary folder for targets whose reader takes a file: each
// input is written where the real program would find it. Made once per
// process, emptied for each input, removed when the process ends normally.

#include <string>

class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // The folder, emptied, with bytes written to the file name in it.
    const std::string& Fresh(const std::string& name, const std::string& bytes);
    bool Exists(const std::string& name) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
