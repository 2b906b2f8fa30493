#pragma once
// One service record in its file of the data folder: one JSON line whose
// first field is an integer `version`.
//
// Loading takes the stored values when the file's version equals the running
// record's; a missing file, or one of another version, is (over)written with
// the running record's defaults. A file that cannot be read or parsed is kept
// aside ("<name>.corrupt-<unix time>", see KeepFileAside) and replaced by the
// defaults, so a damaged record never stops the game. Saving is atomic.
//
//     ServiceRecordFile file(Paths::DataFolder() + "/trackingStat.data");
//     file.Load(trackingStat);  ...  file.Save(trackingStat);

#include <optional>
#include <string>

#include "base/JsonRecord.h"

class ServiceRecordFile {
public:
    explicit ServiceRecordFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // True when the stored values were taken.
    template <class T> bool Load(T& running) const {
        std::optional<Json> stored = ReadRecord();
        if (stored && VersionOf(*stored) == running.version) {
            FromJson(*stored, running);
            return true;
        }
        Save(running);
        return false;
    }

    template <class T> bool Save(const T& record) const { return WriteLine(ToJsonLine(record)); }

private:
    // The parsed object of the file's first line; nothing when the file is
    // missing or was kept aside as damaged.
    std::optional<Json> ReadRecord() const;
    static std::optional<std::int64_t> VersionOf(const Json& record);
    bool WriteLine(const std::string& line) const;

    std::string path_;
};
