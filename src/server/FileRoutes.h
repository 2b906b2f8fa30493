#pragma once
// GET /config: the remote configuration document, read once at start.
// GET /bundles/PATH: a file of the bundle folder, whatever the query
// ("?h=hash", "?rnd=n" only break caches on the way), with ETag and
// Last-Modified; If-None-Match with the current tag answers 304. Ranges
// are honoured by the HTTP layer (206).

#include <string>

#include "server/BundleFiles.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class FileRoutes {
public:
    FileRoutes(std::string configJson, const std::string& bundlesDir)
        : config_(std::move(configJson)), bundles_(bundlesDir) {}

    // The configuration document of a file: a JSON object; false with *error otherwise.
    static bool ReadConfig(const std::string& path, std::string& json, std::string* error);

    void Install(httplib::Server& http);

private:
    void Bundle(const httplib::Request& req, httplib::Response& res) const;

    std::string config_;
    BundleFiles bundles_;
};
