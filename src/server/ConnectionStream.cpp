/*
 * Buffers both directions of a connected socket. Reads are served from in_, which Fill replaces
 * once it is used up; writes gather in out_ until it is large, a read needs more input, or Flush
 * is called. Receives block only in short slices, so a long wait can notice its deadline or a
 * stop. A failed send sets failed_, after which nothing more is sent.
 */
#include "server/ConnectionStream.h"

#include <cerrno>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace {
constexpr size_t ReceiveBytes = 16 * 1024;
constexpr size_t FlushAbove = 64 * 1024;  // a large answer (a bundle) leaves in pieces of about this size
// The longest a receive blocks before the deadline and the stop are looked at again.
constexpr auto WaitSlice = std::chrono::milliseconds(200);

// Splits the duration into whole seconds and the remaining microseconds: 1.5 s becomes 1 and
// 500000.
timeval TimeValue(std::chrono::steady_clock::duration duration) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
    return timeval{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
}

// The numeric address and port of one end of the connection.
void Address(int socket, bool remote, std::string& ip, int& port) {
    // On failure ip and port keep the values they had.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* at = reinterpret_cast<sockaddr*>(&address);
    if ((remote ? getpeername(socket, at, &length) : getsockname(socket, at, &length)) != 0) return;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (getnameinfo(at, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

bool Never() { return false; }
}  // namespace

ConnectionStream::ConnectionStream(int socket, Clock::duration readTimeout, Clock::duration writeTimeout)
    : socket_(socket), readTimeout_(readTimeout), in_(ReceiveBytes) {
    // A read timeout shorter than the slice becomes the slice itself, so it is not overrun by a
    // full 200 ms.
    const timeval slice = TimeValue(std::min<Clock::duration>(WaitSlice, readTimeout));
    const timeval send = TimeValue(writeTimeout);
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &slice, sizeof slice);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
    Address(socket, true, remoteIp_, remotePort_);
    Address(socket, false, localIp_, localPort_);
}

// Returns the bytes received, 0 when the client has closed, or -1 on an error, a passed deadline
// or a stop. It overwrites the buffer, so it may be called only when all earlier bytes have been
// taken.
ssize_t ConnectionStream::Fill(Clock::time_point deadline, const std::function<bool()>& stopping) {
    for (;;) {
        const ssize_t got = recv(socket_, in_.data(), in_.size(), 0);
        if (got >= 0) {
            inStart_ = 0;
            inEnd_ = static_cast<size_t>(got);
            return got;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        // Looked at only after a receive has run out of time, so data that has already arrived
        // wins over a deadline or a stop.
        if (Clock::now() >= deadline || stopping()) return -1;
    }
}

bool ConnectionStream::AwaitRequest(Clock::duration idle, const std::function<bool()>& stopping) {
    // Bytes left from the previous read count as the start of the next request and need no
    // waiting.
    return inStart_ < inEnd_ || Fill(Clock::now() + idle, stopping) > 0;
}

bool ConnectionStream::Flush() {
    size_t sent = 0;
    while (!failed_ && sent < out_.size()) {
        // The socket may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that could end the process.
        const ssize_t n = send(socket_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
        if (n > 0) sent += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else failed_ = true;
    }
    out_.clear();
    return !failed_;
}

bool ConnectionStream::is_readable() const {
    if (inStart_ < inEnd_) return true;
    pollfd wait{socket_, POLLIN, 0};
    return poll(&wait, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(readTimeout_).count())) > 0;
}

bool ConnectionStream::is_writable() const { return !failed_; }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (inStart_ == inEnd_) {
        // The client may wait for what was written so far (an interim answer) before it sends more.
        if (!Flush()) return -1;
        // Never keeps a stop from cutting off a request that is already being read; only the read
        // timeout ends this wait.
        if (const ssize_t got = Fill(Clock::now() + readTimeout_, Never); got <= 0) return got;
    }
    const size_t n = std::min(size, inEnd_ - inStart_);
    std::copy_n(in_.data() + inStart_, n, ptr);
    inStart_ += n;
    return static_cast<ssize_t>(n);
}

// Success means the bytes were buffered, not that they were sent. A send error shows up in this
// call only if it flushes, otherwise in a later one, and the last piece below FlushAbove needs a
// Flush to leave.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (failed_) return -1;
    out_.append(ptr, size);
    if (out_.size() >= FlushAbove && !Flush()) return -1;
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteIp_;
    port = remotePort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = localIp_;
    port = localPort_;
}

int ConnectionStream::socket() const { return socket_; }
