#pragma once

namespace fakes {

// Shuts down the server side of the open TCP connection between localPort and peerPort, so the
// client sees the connection closed without an answer. The HTTP library does not hand its sockets
// to handlers, so the socket is found among the process's descriptors by its two ports.
bool DropConnection(int localPort, int peerPort);

} // namespace fakes
