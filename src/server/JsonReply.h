#pragma once
// How every route answers: a JSON body, and refusals as {"error": reason}.
// Texts a client sent are written back with invalid UTF-8 replaced, never
// as an exception. Answers made often (a board) are written as text
// directly, without a tree.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace httplib {
struct Response;
}

class JsonReply {
public:
    static void Send(httplib::Response& res, const nlohmann::json& body, int status = 200);
    static void Refuse(httplib::Response& res, int status, const std::string& reason);
    // A body already written as JSON text.
    static void SendText(httplib::Response& res, std::string body);
    // text as a JSON string: quoted, with quotes, backslashes and control
    // characters escaped. text must be UTF-8 (what the storage keeps is).
    static void AppendString(std::string& out, std::string_view text);
};
