#pragma once

// The HTTP server under the MCP component: the library's request parsing and routing, with
// connection handling of our own. The library keeps a connection alive after any reply and
// would parse a refused request's unread body as the next request; here a handler decides
// that its connection ends.

#include <httplib.h>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

class TMCPHttpServer : public httplib::Server {
public:
    TMCPHttpServer();

    // Called by a request handler on its worker: the connection of the request being served
    // ends after this reply, which says "Connection: close" only. With aUnreadBody the peer
    // may still be sending: the server stops writing, then reads and discards within bounds
    // before it closes, so that the peer reads the reply instead of a reset.
    static void CloseAfterReply(bool aUnreadBody);

    // The values of the request's header aName exactly as the peer sent them (blanks around
    // them dropped), in order; called by a request handler on its worker.
    static std::vector<std::string> RawHeaderValues(const httplib::Request& aReq,
                                                    std::string_view aName);

private:
    bool process_and_close_socket(socket_t aSocket) override;
};

} // namespace kvt
