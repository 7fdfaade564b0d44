#include "platform/program_paths.h"

#include "platform/private_folder.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}

// An XDG base folder; a relative one is no valid setting (it would name another folder from each
// working folder) and reads as unset.
fs::path BaseFromEnvironment(const char* name) {
    fs::path base = FromEnvironment(name);
    return base.is_absolute() ? base : fs::path();
}

// A folder that cannot be made is told by the first use of a file in it.
fs::path EnsurePrivateFolder(const fs::path& folder) {
    CreatePrivateFolders(folder);
    return folder;
}

} // namespace

fs::path ProgramFolder() {
    fs::path folder = FromEnvironment("QUORVEL_PROGRAM_DIR");
    if (!folder.empty())
        return folder;
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

fs::path UserConfigFolder() {
    fs::path folder = FromEnvironment("QUORVEL_CONFIG_DIR");
    if (folder.empty()) {
        fs::path base = BaseFromEnvironment("XDG_CONFIG_HOME");
        if (base.empty())
            base = FromEnvironment("HOME") / ".config";
        folder = base / "quorvel";
    }
    return EnsurePrivateFolder(folder);
}

fs::path RuntimeFolder() {
    fs::path folder = FromEnvironment("QUORVEL_RUNTIME_DIR");
    if (folder.empty()) {
        fs::path base = BaseFromEnvironment("XDG_RUNTIME_DIR");
        folder = base.empty() ? fs::temp_directory_path() / ("quorvel-" + std::to_string(::getuid()))
                              : base / "quorvel";
    }
    return EnsurePrivateFolder(folder);
}

} // namespace platform
