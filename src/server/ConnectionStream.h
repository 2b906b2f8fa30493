#pragma once
// One accepted connection as the HTTP layer reads and writes it, for as long
// as the client keeps it open. What an answer writes is collected and leaves
// in one send when the answer is complete (or once 64 KB are waiting, or
// before the next read, so an interim "100 Continue" goes out), so a small
// answer is one segment and one wake-up for the client, not one for its
// headers and one for its body. Reads come from a buffer that lasts the
// whole connection (a request sent right behind another is kept), and the
// socket's own timeouts bound each wait, so a request costs no poll.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <httplib.h>

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // The socket stays the caller's. A read waits at most readTimeout for
    // bytes, a send at most writeTimeout for room.
    ConnectionStream(int socket, Clock::duration readTimeout, Clock::duration writeTimeout);

    // Waits up to idle for the next request's first bytes; false when the
    // client closed the connection, idled that long, or stopping() turned true
    // (looked at a few times a second).
    bool AwaitRequest(Clock::duration idle, const std::function<bool()>& stopping);
    // Sends what was written since the last flush; false once the client is gone.
    bool Flush();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override;

private:
    // Receives into the empty buffer: the bytes received, 0 at the end of the
    // stream, -1 on an error, at the deadline or once stopping() says so.
    ssize_t Fill(Clock::time_point deadline, const std::function<bool()>& stopping);

    int socket_;
    Clock::duration readTimeout_;
    std::vector<char> in_;
    size_t inStart_ = 0, inEnd_ = 0;  // the bytes received and not yet read
    std::string out_;
    bool failed_ = false;  // a send failed: the client is gone
    std::string remoteIp_, localIp_;
    int remotePort_ = 0, localPort_ = 0;
};
