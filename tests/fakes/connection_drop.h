#pragma once

#include <string>

namespace fakes {

// Shuts down the server side of the open TCP connection between localPort and peerPort, so the
// client sees the connection closed without an answer. The HTTP library does not hand its sockets
// to handlers, so the socket is found among the process's descriptors by its two ports.
bool DropConnection(int localPort, int peerPort);

// Writes `bytes` to the server side of that connection and then shuts it down: an answer the HTTP
// library could not give (it adds a Content-Type to every answer). Plain HTTP only.
bool AnswerRawAndClose(int localPort, int peerPort, const std::string& bytes);

} // namespace fakes
