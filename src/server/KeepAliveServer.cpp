/*
 * Runs one accepted socket through its requests in turn, all over a single ConnectionStream, and
 * closes it at the end. The loop stops on the request limit, a server stop, an idle or gone
 * client, or a failed request.
 */
#include "server/KeepAliveServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "server/ConnectionStream.h"

namespace {
std::chrono::steady_clock::duration Duration(time_t seconds, time_t microseconds) {
    return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}
}  // namespace

bool KeepAliveServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, Duration(read_timeout_sec_, read_timeout_usec_),
                            Duration(write_timeout_sec_, write_timeout_usec_));
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    bool served = false;
    for (size_t left = keep_alive_max_count_;
         left > 0 && !stopping() && stream.AwaitRequest(std::chrono::seconds(keep_alive_timeout_sec_), stopping);
         --left) {
        bool closed = false;
        served = process_request(stream, left == 1, closed, nullptr);
        // Flush comes first in the expression, so an answer already written is sent even when
        // process_request reports failure.
        served = stream.Flush() && served;
        if (!served || closed) break;
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return served;
}
