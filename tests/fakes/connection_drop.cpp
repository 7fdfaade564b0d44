/*
 * Finds the server side of one TCP connection by scanning the process's open descriptors under
 * /proc/self/fd and matching each socket's local and peer ports. It then shuts the socket down,
 * optionally after writing raw bytes to it. Only ports are compared, not addresses, so the first
 * descriptor with a matching pair is used.
 */
#include "tests/fakes/connection_drop.h"

#include <cstdlib>
#include <filesystem>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakes {

namespace {

// Returns the port in host byte order for either address family, or -1 for any other family, which
// no real port equals.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// A descriptor that is not a connected socket fails getsockname or getpeername and is skipped.
bool IsConnection(int fd, int localPort, int peerPort) {
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
        return false;
    return PortOf(local) == localPort && PortOf(peer) == peerPort;
}

int ConnectionFd(int localPort, int peerPort) {
    std::error_code failure;
    // With the error code, a missing or unreadable directory gives no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failure)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        if (IsConnection(fd, localPort, peerPort))
            return fd;
    }
    return -1;
}

// Sends everything, waiting while the client's window is full; false when the connection fails.
bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write on a closed connection into an EPIPE error instead of a
        // signal.
        const ssize_t written = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // A full send buffer waits with no time limit until the socket can take more; zero bytes
        // written or any other error ends with false.
        pollfd writable{fd, POLLOUT, 0};
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && poll(&writable, 1, -1) > 0)
            continue;
        return false;
    }
    return true;
}

} // namespace

bool DropConnection(int localPort, int peerPort) {
    const int fd = ConnectionFd(localPort, peerPort);
    // shutdown closes the connection but leaves the descriptor open for the library that owns it.
    return fd >= 0 && shutdown(fd, SHUT_RDWR) == 0;
}

bool AnswerRawAndClose(int localPort, int peerPort, const std::string& bytes) {
    const int fd = ConnectionFd(localPort, peerPort);
    if (fd < 0)
        return false;
    const bool sent = SendAll(fd, bytes);
    // The socket is shut down even when sending failed, so the client never waits for the rest.
    return shutdown(fd, SHUT_RDWR) == 0 && sent;
}

} // namespace fakes
