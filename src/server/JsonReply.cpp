#include "server/JsonReply.h"

#include <httplib.h>

void JsonReply::Send(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void JsonReply::Refuse(httplib::Response& res, int status, const std::string& reason) {
    Send(res, {{"error", reason}}, status);
}
