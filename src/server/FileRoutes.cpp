/*
 * Answers with a configuration text held in memory and with bundle files fetched for each request.
 * ReadConfig parses the document and dumps it again, so what is served is compact JSON rather than
 * the file's own bytes. The bundle route hands the matched path to BundleFiles and compares tags
 * before it gives any content.
 */
#include "server/FileRoutes.h"

#include <fstream>
#include <sstream>

#include <httplib.h>

#include "server/JsonReply.h"

bool FileRoutes::ReadConfig(const std::string& path, std::string& text, std::string* error) {
    if (path.empty()) {
        // No path at all means an empty document, not an error.
        text = "{}";
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the configuration " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto document = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        *error = "the configuration " + path + " is not a JSON object";
        return false;
    }
    text = document.dump();
    return true;
}

void FileRoutes::Install(httplib::Server& http) {
    http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-cache");
        res.set_content(config_, "application/json");
    });
    http.Get("/bundles/(.+)", [this](const httplib::Request& req, httplib::Response& res) { Bundle(req, res); });
}

void FileRoutes::Bundle(const httplib::Request& req, httplib::Response& res) const {
    auto file = bundles_.Read(req.matches[1].str());
    if (!file) return JsonReply::Refuse(res, 404, "no such bundle file");
    res.set_header("ETag", file->etag);
    if (!file->lastModified.empty()) res.set_header("Last-Modified", file->lastModified);
    res.set_header("Cache-Control", "no-cache");
    // The tag and cache headers are set before this test, so a 304 carries them too.
    if (req.get_header_value("If-None-Match") == file->etag) {
        res.status = 304;
        return;
    }
    res.set_content(std::move(file->bytes), "application/octet-stream");
}
