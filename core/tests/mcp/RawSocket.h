#pragma once

// Raw bytes to and from a connected socket, for the tests that speak to the server below HTTP.

#include <string>
#include <sys/socket.h>
#include <sys/types.h>

namespace kvt::test {

// Sends the whole text; false when the peer closed or refused it on the way.
inline bool SendWhole(int aFd, const std::string& aText) {
    for (size_t sent = 0; sent < aText.size();) {
        const ssize_t n = ::send(aFd, aText.data() + sent, aText.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Everything until the peer closes or the socket's time-out passes.
inline std::string ReadToEnd(int aFd) {
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::recv(aFd, buf, sizeof buf, 0);
        if (n <= 0) return text;
        text.append(buf, static_cast<size_t>(n));
    }
}

} // namespace kvt::test
