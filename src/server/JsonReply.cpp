/*
 * Builds answers from a JSON tree, with Refuse going through Send, or takes text that is already
 * finished. AppendString helps to write such text without a tree.
 */
#include "server/JsonReply.h"

#include <httplib.h>

void JsonReply::Send(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void JsonReply::Refuse(httplib::Response& res, int status, const std::string& reason) {
    Send(res, {{"error", reason}}, status);
}

void JsonReply::SendText(httplib::Response& res, std::string body) {
    res.status = 200;
    res.body = std::move(body);
    res.set_header("Content-Type", "application/json");
}

void JsonReply::AppendString(std::string& out, std::string_view text) {
    static const char* digits = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += digits[(c >> 4) & 15];
            out += digits[c & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}
