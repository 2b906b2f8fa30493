#pragma once
// How every route answers: a JSON body, and refusals as {"error": reason}.
// Texts a client sent are written back with invalid UTF-8 replaced, never
// as an exception.

#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
struct Response;
}

class JsonReply {
public:
    static void Send(httplib::Response& res, const nlohmann::json& body, int status = 200);
    static void Refuse(httplib::Response& res, int status, const std::string& reason);
};
