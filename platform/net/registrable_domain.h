#pragma once

#include <string>
#include <string_view>

// Sites as browsers tell them apart: by the registrable domain of a host (the public suffix and one
// label before it), from the public suffix list that libpsl carries.
namespace platform {

// The registrable domain of a host name, lower-cased ("blog.fc2.com" gives "fc2.com", "a.b.co.jp" gives
// "b.co.jp"); the host itself when it has none (an IP address, a public suffix, "localhost").
std::string RegistrableDomain(std::string_view host);

// True when both hosts have the same registrable domain.
bool SameRegistrableDomain(std::string_view a, std::string_view b);

} // namespace platform
