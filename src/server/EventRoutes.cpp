/*
 * Parses and checks a posted batch in full before the storage is called, so one faulty event
 * refuses the whole batch with a 400 and nothing of it is stored. The storage then decides from
 * the batch id whether the events are new, and its answer shapes the reply. The summary passes the
 * storage's counts on in the order they come. The handlers hold this, so the object must stay
 * alive while the server it is installed on takes requests.
 */
#include "server/EventRoutes.h"

#include <ctime>

#include <httplib.h>

#include "server/JsonReply.h"
#include "server/Storage.h"

using nlohmann::json;

namespace {
// The UTC calendar day, whatever the host's time zone: 86399 gives 1970-01-01 and 86400 gives
// 1970-01-02.
std::string DayOf(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::string NameOf(const json& event) {
    // A non-string "event" falls through to "name", but an empty "event" text is returned as it
    // is, and the batch is then refused.
    for (const char* key : {"event", "name"}) {
        auto found = event.find(key);
        if (found != event.end() && found->is_string()) return found->get<std::string>();
    }
    return {};
}

// A batch id is the sender's text (or number, taken as its decimal text).
std::string BatchId(const json& body) {
    auto found = body.find("batch");
    if (found == body.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
    return {};
}

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

void EventRoutes::Install(httplib::Server& http) {
    http.Post("/events", [this](const httplib::Request& req, httplib::Response& res) { Receive(req, res); });
    http.Get("/events/summary", [this](const httplib::Request& req, httplib::Response& res) { Summary(req, res); });
}

std::string EventRoutes::ReadBatch(const std::string& text, std::string& batch, std::vector<StoredEvent>& events) {
    const json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return "the body must be a JSON object";
    batch = BatchId(body);
    if (batch.empty() || batch.size() > MaxIdLength) return "\"batch\" must be an id of 1 to 128 characters";
    auto list = body.find("events");
    if (list == body.end() || !list->is_array()) return "\"events\" must be an array";
    if (list->size() > MaxEvents) return "a batch holds at most " + std::to_string(MaxEvents) + " events";
    // Read once, so a batch handled across midnight keeps its untimed events on one day.
    const std::string today = DayOf(std::time(nullptr));
    events.clear();
    for (size_t k = 0; k < list->size(); ++k) {
        const json& event = (*list)[k];
        const std::string name = event.is_object() ? NameOf(event) : "";
        if (name.empty()) return "event " + std::to_string(k + 1) + " has no \"event\" name";
        auto time = event.find("time");
        // A negative, fractional or text time counts as no time. The type is tested before get,
        // which would throw on a text.
        const bool timed = time != event.end() && time->is_number_integer() && time->get<std::int64_t>() >= 0;
        events.push_back({name, timed ? DayOf(static_cast<std::time_t>(time->get<std::int64_t>())) : today, Dump(event)});
    }
    return {};
}

void EventRoutes::Receive(const httplib::Request& req, httplib::Response& res) {
    std::string batch;
    std::vector<StoredEvent> events;
    if (std::string fault = ReadBatch(req.body, batch, events); !fault.empty())
        return JsonReply::Refuse(res, 400, fault);
    const bool fresh = storage_.AddEvents(batch, events);
    JsonReply::Send(res, {{"stored", fresh ? events.size() : 0}, {"duplicate", !fresh}});
}

void EventRoutes::Summary(const httplib::Request&, httplib::Response& res) {
    json counts = json::array();
    for (const EventCount& count : storage_.CountEvents())
        counts.push_back({{"name", count.name}, {"day", count.day}, {"count", count.count}});
    JsonReply::Send(res, {{"counts", counts}});
}
