#pragma once
// POST /events: a batch of analytics events from the game,
//     {"batch": "id", "events": [{"event": "name", "time": unix seconds, ...}, ...]}
// ("name" is taken where "event" is missing; without "time" the event
// counts on the day it arrived). A batch id seen before is answered
// {"stored": 0, "duplicate": true} and stored nothing; a new one
// {"stored": N, "duplicate": false}.
// GET /events/summary: {"counts": [{"name", "day", "count"}...]}.

#include <string>
#include <vector>

#include "server/StorageRecords.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class Storage;

class EventRoutes {
public:
    static constexpr size_t MaxEvents = 1000;
    static constexpr size_t MaxIdLength = 128;

    explicit EventRoutes(Storage& storage) : storage_(storage) {}

    void Install(httplib::Server& http);
    // Empty with batch and events filled, else why the body is refused.
    static std::string ReadBatch(const std::string& body, std::string& batch, std::vector<StoredEvent>& events);

private:
    void Receive(const httplib::Request& req, httplib::Response& res);
    void Summary(const httplib::Request& req, httplib::Response& res);

    Storage& storage_;
};
