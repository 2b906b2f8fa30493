// The HTTP layer's connections: one keep-alive connection carries many
// requests (with bodies, with an interim "100 Continue", sent back to back),
// each answer whole, and a stop does not wait for idle connections.

#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "server/KeepAliveServer.h"

namespace {
using namespace std::chrono_literals;

class KeepAliveServerTest : public testing::Test {
protected:
    void SetUp() override {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.remote_addr, "text/plain");
        });
        // The port is bound before the thread starts, so port_ is known to the tests and is not
        // written while the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // Accepting blocks, so it gets its own thread. The wait below keeps a test from connecting
        // or stopping before the loop has begun.
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // The stop makes listen_after_bind return; joining first would wait for ever.
        server_.stop();
        serving_.join();
    }

    // A raw connection that reads what comes back within the timeout.
    int Connect() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // A missing answer ends recv after 2 s, so ReadUntil gives up instead of hanging the test.
        const timeval wait{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        return fd;
    }
    // Returns all bytes received, which can run past the end mark. On a timeout, an error or a
    // closed connection it returns what came so far, and the caller's check then fails. The whole
    // text is searched each time because the mark may be split between two recv calls.
    static std::string ReadUntil(int fd, const std::string& end) {
        std::string bytes;
        char buffer[4096];
        while (bytes.find(end) == std::string::npos) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }

    KeepAliveServer server_;
    std::thread serving_;
    int port_ = 0;
};

TEST_F(KeepAliveServerTest, OneConnectionCarriesManyRequests) {
    httplib::Client client("127.0.0.1", port_);
    client.set_keep_alive(true);
    for (int k = 0; k < 50; ++k) {
        // Bodies grow from 6 bytes at k = 0 to 4907 at k = 49, so a byte left over from one
        // request would spoil the next.
        const std::string body = "body " + std::to_string(k) + std::string(static_cast<size_t>(k) * 100, '.');
        auto answer = client.Post("/echo", body, "text/plain");
        ASSERT_TRUE(answer) << k;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, body);
    }
    auto hello = client.Get("/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->body, "hello 127.0.0.1");
    EXPECT_EQ(client.Get("/none")->status, 404);
}

TEST_F(KeepAliveServerTest, RequestsSentBackToBackAreAllAnswered) {
    const int fd = Connect();
    const std::string request = "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string posted = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nlast";
    // One send carries all three, so the server may read parts of later requests along with the
    // first and must keep them for the next turn.
    const std::string three = request + request + posted;
    ASSERT_EQ(send(fd, three.data(), three.size(), 0), static_cast<ssize_t>(three.size()));
    // Only the echoed third body puts "last" right after a blank line, so reading ends there once
    // the answers to the first two have come.
    const std::string answers = ReadUntil(fd, "\r\n\r\nlast");
    close(fd);
    size_t count = 0;
    for (size_t at = answers.find("HTTP/1.1 200 OK"); at != std::string::npos; at = answers.find("HTTP/1.1 200 OK", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << answers;
}

TEST_F(KeepAliveServerTest, ABodyFollowsTheInterimAnswer) {
    const int fd = Connect();
    const std::string head = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n";
    ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    // The body is held back until the interim answer is in, as a client sending Expect does. rfind
    // from position 0 is a prefix test.
    EXPECT_EQ(ReadUntil(fd, "\r\n\r\n").rfind("HTTP/1.1 100 Continue", 0), 0u);
    ASSERT_EQ(send(fd, "hello", 5, 0), 5);
    const std::string answer = ReadUntil(fd, "hello");
    close(fd);
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
}

TEST_F(KeepAliveServerTest, StoppingDoesNotWaitForAnIdleConnection) {
    httplib::Client client("127.0.0.1", port_);
    client.set_keep_alive(true);
    // The answered request leaves the client's connection open and idle during the stop.
    ASSERT_TRUE(client.Get("/hello"));
    const auto start = std::chrono::steady_clock::now();
    server_.stop();
    serving_.join();
    // TearDown joins serving_ again, and joining a thread already joined throws; an empty thread
    // gives it something to join.
    serving_ = std::thread([] {});
    // httplib's own loop would hold the idle connection for its 5 s keep-alive.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}
}  // namespace
