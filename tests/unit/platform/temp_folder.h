#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

// A fresh folder under the temporary folder, removed with everything in it at the end of a test. Its
// name is new (mkdtemp): the temporary folder is shared with other users and runs, and what they left
// there is theirs. The user's alone (0700), as the program wants its lock and key folders.
class TempFolder {
  public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "quorvel-platform-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", name,
                                                    std::error_code(errno, std::generic_category()));
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A folder of another user: one made in the folder and given away when the tests run as root, else the
// root folder.
inline std::filesystem::path AnotherUsersFolder(const TempFolder& folder) {
    if (::geteuid() != 0)
        return "/";
    const std::filesystem::path theirs = folder / "theirs";
    std::filesystem::create_directory(theirs);
    std::filesystem::permissions(theirs, std::filesystem::perms::owner_all);
    constexpr uid_t kNobody = 65534;
    if (::chown(theirs.c_str(), kNobody, kNobody) != 0)
        throw std::filesystem::filesystem_error("chown", theirs,
                                                std::error_code(errno, std::generic_category()));
    return theirs;
}

// A file only its user may read and write, as the program leaves its key.
inline void WritePrivate(const std::filesystem::path& file, const std::string& bytes) {
    WriteAll(file, bytes);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
