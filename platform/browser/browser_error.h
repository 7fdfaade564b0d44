#pragma once

#include <stdexcept>
#include <string>

namespace platform::browser {

// An error of the embedded browser that passes to the caller: an address it cannot load, no document
// to act on, a document that is not a page, or a script call that gave no answer.
class BrowserError : public std::runtime_error {
public:
    explicit BrowserError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace platform::browser
