#pragma once

#include <string>

namespace platform {
class Registry;
}

// The installed browser version text from the machine hive of the registry stand-in: "svcVersion"
// when it is not blank, else "Version"; "" when neither can be read.
std::string GetIEVersion();
std::string GetIEVersion(const platform::Registry& registry);
