// Web requests against a local server: bodies, HTTP errors, refused
// connections, timeouts and aborts.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalServer.h"
#include "engine/net/WebRequest.h"

namespace {

// Polls the way a frame loop does, for at most two seconds.
bool WaitDone(const WebRequest& request) {
    // The flag is checked before each sleep, so a request that has already finished costs no wait,
    // and a hanging one ends the loop through the count.
    for (int i = 0; i < 2000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asked once more after the loop, so a request that finishes during the last sleep still
    // counts as done.
    return request.isDone();
}

}  // namespace

TEST(WebRequest, DownloadsTheBody) {
    LocalServer local;
    const std::string body(300000, 'x');
    local.server.Get("/big",
                     [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    // The handler holds body by reference, so the string has to stay alive until the request is
    // done.
    auto request = WebRequest::Get(local.Url("/big"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), body);
    EXPECT_EQ(request->downloadedBytes(), body.size());
    EXPECT_EQ(request->progress(), 1.0f);
}

// A POST carries its body and content type; a refusal's body stays readable.
TEST(WebRequest, PostsItsBodyAndReadsTheAnswer) {
    LocalServer local;
    local.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // Only the exact body "{}" is refused, so one route serves both outcomes. The answer joins
        // the content type and the body, which lets one text comparison prove that both arrived.
        res.status = req.body == "{}" ? 400 : 200;
        res.set_content(req.get_header_value("Content-Type") + " " + req.body, "text/plain");
    });
    auto sent = WebRequest::Post(local.Url("/echo"), R"({"a":1})", "application/json");
    ASSERT_TRUE(WaitDone(*sent));
    EXPECT_EQ(sent->error(), "");
    EXPECT_EQ(sent->text(), R"(application/json {"a":1})");
    auto refused = WebRequest::Post(local.Url("/echo"), "{}", "text/plain");
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_EQ(refused->error(), "HTTP 400");
    EXPECT_EQ(refused->text(), "text/plain {}");
}

TEST(WebRequest, ErrorsCarryAText) {
    LocalServer local;
    auto missing = WebRequest::Get(local.Url("/nothing"));
    ASSERT_TRUE(WaitDone(*missing));
    EXPECT_EQ(missing->error(), "HTTP 404");

    // Nothing is expected to listen on this port, so the failure comes before any HTTP status
    // exists. Its wording is left open and only has to be present.
    auto refused = WebRequest::Get("http://127.0.0.1:1/closed");
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_FALSE(refused->error().empty());
}

TEST(WebRequest, TimeoutEndsTheRequest) {
    LocalServer local;
    auto request = WebRequest::Get(local.Url("/hang"), 0.2);
    ASSERT_TRUE(WaitDone(*request));
    // The first letter is left off so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

TEST(WebRequest, AbortEndsAHangingRequestAtOnce) {
    LocalServer local;
    auto request = WebRequest::Get(local.Url("/hang"));
    // The pause lets the request get under way, so Abort meets one that is already hanging. The
    // clock starts after it, and the 300 ms cover only the abort and the polling.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    request->Abort();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(request->error(), "Aborted");
}
