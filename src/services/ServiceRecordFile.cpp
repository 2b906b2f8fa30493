/*
 * Reads a record file's first line as a JSON object and writes the file back whole, serving the
 * Load and Save templates, which do the version check and the conversion.
 */
#include "services/ServiceRecordFile.h"

#include <filesystem>

#include "engine/core/TextFile.h"

std::optional<Json> ServiceRecordFile::ReadRecord() const {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return std::nullopt;
    auto text = ReadTextFile(path_);
    Json parsed;
    std::string error = "could not be opened";
    // Without a newline, find gives npos and substr takes the whole text. A failed read skips the
    // parse, leaving the preset error.
    if (text && ParseJson(text->substr(0, text->find('\n')), parsed, &error)) {
        if (parsed.is_object()) return parsed;
        error = "not a JSON object";
    }
    KeepFileAside(path_, "could not be read (" + error + ")");
    return std::nullopt;
}

std::optional<std::int64_t> ServiceRecordFile::VersionOf(const Json& record) {
    auto version = record.find("version");
    if (version == record.end() || !version->is_number_integer()) return std::nullopt;
    return version->get<std::int64_t>();
}

bool ServiceRecordFile::WriteLine(const std::string& line) const {
    return WriteTextFileAtomically(path_, line + "\n");
}
