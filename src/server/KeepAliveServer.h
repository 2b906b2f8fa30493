#pragma once
// cpp-httplib's server with its connections served through ConnectionStream:
// one stream for all the requests of a keep-alive connection, each answer
// sent at once in one piece. An idle connection is closed after the
// keep-alive timeout, or within a fraction of a second once the server stops.

#include <httplib.h>

class KeepAliveServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override;
};
