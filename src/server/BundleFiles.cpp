/*
 * Reads files below one root folder and returns their bytes with an entity tag and a modification
 * date. Read leaves every path decision to Resolve, which checks the request's segments first and
 * the real location on disk afterwards. Any failure to find or open the file gives an empty
 * result, without a reason.
 */
#include "server/BundleFiles.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// FNV-1a over the bytes: a change of content changes the tag.
std::string TagOf(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    std::ostringstream text;
    // The length is appended, so contents of different sizes get different tags even if their
    // hashes agree.
    text << '"' << std::hex << hash << '-' << bytes.size() << '"';
    return text.str();
}

// The time is broken down in UTC because the format ends in a literal GMT. The day and month names
// follow the process's C locale.
std::string HttpDate(fs::file_time_type time) {
    const auto since = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(since));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// A trailing slash yields an empty last segment, so such a path is refused too. A zero byte would
// cut the path short in system calls.
bool IsPlainSegment(const fs::path& part) {
    const std::string text = part.string();
    return !text.empty() && text != "." && text != ".." && text.find('\\') == std::string::npos &&
           text.find('\0') == std::string::npos;
}
}  // namespace

BundleFiles::BundleFiles(const std::string& root) {
    std::error_code error;
    if (!root.empty()) root_ = fs::canonical(root, error);
    // A root that cannot be resolved is treated like an empty one, and Resolve then refuses every
    // request.
    if (error) root_.clear();
}

std::optional<fs::path> BundleFiles::Resolve(const std::string& relative) const {
    if (root_.empty()) return std::nullopt;
    const fs::path asked(relative);
    if (asked.empty() || asked.is_absolute()) return std::nullopt;
    for (const fs::path& part : asked)
        if (!IsPlainSegment(part)) return std::nullopt;
    std::error_code error;
    const fs::path found = fs::canonical(root_ / asked, error);
    if (error || !fs::is_regular_file(found, error)) return std::nullopt;
    // A link inside the folder may still point out of it.
    const auto [rootEnd, foundAt] = std::mismatch(root_.begin(), root_.end(), found.begin(), found.end());
    // Compared segment by segment: with a root of /srv/a, the file /srv/ab/x differs at the second
    // name, though a comparison of plain text would match.
    if (rootEnd != root_.end()) return std::nullopt;
    return found;
}

std::optional<BundleFile> BundleFiles::Read(const std::string& relative) const {
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::error_code error;
    const auto written = fs::last_write_time(*path, error);
    // An unreadable time leaves the date empty, but the file is still returned.
    BundleFile file{bytes.str(), {}, error ? std::string() : HttpDate(written)};
    file.etag = TagOf(file.bytes);
    return file;
}
