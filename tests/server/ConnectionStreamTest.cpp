// One connection as the HTTP layer sees it, over a socket pair: an answer
// leaves in one piece when flushed, bytes received past one request wait for
// the next, a read sends what is waiting first, and a wait for the next
// request ends when the client leaves or the server stops.

#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "server/ConnectionStream.h"

namespace {
using namespace std::chrono_literals;

// Each test gets a new pair of connected sockets: ends_[0] goes to the stream under test, and
// ends_[1] plays the client. The fixture owns both descriptors.
class ConnectionStreamTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
    void TearDown() override {
        // A value of -1 marks an end that CloseClient has already closed or that was never opened,
        // so no descriptor is closed twice.
        for (int end : ends_)
            if (end >= 0) close(end);
    }

    int Server() const { return ends_[0]; }
    int Client() const { return ends_[1]; }
    void CloseClient() {
        close(ends_[1]);
        ends_[1] = -1;
    }
    // What the client has received so far, without waiting.
    std::string Received() const {
        // Takes the bytes off the socket, so a second call returns only what came since. The loop
        // ends both when nothing is waiting (-1) and when the other side has closed (0).
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = recv(Client(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0) bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    }
    void Send(const std::string& bytes) const {
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_EQ(send(Client(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    static std::string Read(ConnectionStream& stream, size_t size) {
        std::string bytes(size, '\0');
        // A single read, so the result may be shorter than size; it is empty at end of stream or
        // on an error.
        const ssize_t n = stream.read(bytes.data(), size);
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    }

    int ends_[2] = {-1, -1};
};

TEST_F(ConnectionStreamTest, AnAnswerLeavesWholeOnlyWhenFlushed) {
    ConnectionStream stream(Server(), 1s, 1s);
    // The base class reference gives access to write_format and the one-argument write, because
    // the override of write in ConnectionStream hides the base's other overloads.
    httplib::Stream& out = stream;
    out.write_format("HTTP/1.1 %d OK\r\nContent-Length: 2\r\n\r\n", 200);
    out.write("{}");
    EXPECT_EQ(Received(), "");
    EXPECT_TRUE(stream.Flush());
    EXPECT_EQ(Received(), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
}

TEST_F(ConnectionStreamTest, ALargeAnswerLeavesInPiecesBeforeItEnds) {
    ConnectionStream stream(Server(), 1s, 1s);
    httplib::Stream& out = stream;
    const std::string piece(16 * 1024, 'x');
    for (int k = 0; k < 5; ++k) out.write(piece);
    // Five pieces of 16 KiB make 80 KiB. At least 64 KiB must have left before Flush, so at most
    // one piece may still be held back.
    EXPECT_GE(Received().size(), 64u * 1024);
    EXPECT_TRUE(stream.Flush());
}

TEST_F(ConnectionStreamTest, BytesPastOneRequestWaitForTheNext) {
    ConnectionStream stream(Server(), 1s, 1s);
    // Both requests arrive together, so the first read may pull in the second as well. The second
    // AwaitRequest must then succeed on bytes already held, with nothing new on the socket.
    Send("first\nsecond\n");
    ASSERT_TRUE(stream.AwaitRequest(1s, [] { return false; }));
    EXPECT_EQ(Read(stream, 6), "first\n");
    ASSERT_TRUE(stream.AwaitRequest(1s, [] { return false; }));
    EXPECT_EQ(Read(stream, 100), "second\n");
}

TEST_F(ConnectionStreamTest, AReadSendsWhatIsWaitingFirst) {
    ConnectionStream stream(Server(), 2s, 1s);
    static_cast<httplib::Stream&>(stream).write("HTTP/1.1 100 Continue\r\n\r\n");
    std::thread client([&] {
        char byte;
        // The client sends the body only once the interim answer came.
        if (recv(Client(), &byte, 1, 0) == 1) Send("body");
    });
    // Nobody calls Flush here. If read did not send the interim answer itself, the client would
    // stay in recv, no body would come and the read would end empty.
    EXPECT_EQ(Read(stream, 4), "body");
    client.join();
}

TEST_F(ConnectionStreamTest, WaitingForARequestEndsWhenTheClientLeavesOrTheServerStops) {
    {
        ConnectionStream stream(Server(), 1s, 1s);
        std::atomic<bool> stopping{false};
        std::thread stopper([&] {
            std::this_thread::sleep_for(100ms);
            stopping = true;
        });
        const auto start = std::chrono::steady_clock::now();
        // The flag is set after 100 ms, so returning within 2 s of a 30 s wait proves that it is
        // checked during the wait and not only at its start.
        EXPECT_FALSE(stream.AwaitRequest(30s, [&] { return stopping.load(); }));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        stopper.join();
    }
    // The same descriptor is wrapped again, so the first stream must have left it open when it was
    // destroyed.
    ConnectionStream stream(Server(), 1s, 1s);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(stream.AwaitRequest(200ms, [] { return false; }));  // idle
    // With the client connected but silent, the wait must use its whole time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    CloseClient();
    EXPECT_FALSE(stream.AwaitRequest(30s, [] { return false; }));
    char byte;
    // Zero is the ordinary end of stream after the client has closed, not an error.
    EXPECT_EQ(stream.read(&byte, 1), 0);
    stream.write("late", 4);
    // The write is only buffered, so the loss of the client shows up when Flush tries to send;
    // after that the stream reports itself as not writable.
    EXPECT_FALSE(stream.Flush());
    EXPECT_FALSE(stream.is_writable());
}
}  // namespace
