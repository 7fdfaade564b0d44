#pragma once

// What a file of a commit is known by across a crash: its kind, size and SHA-256, which stay the
// same on every file system and across a remount.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct FileIdentity {
    // 'f' for a regular file, 'l' for a symbolic link, whose bytes are where it points.
    char kind = 'f';
    std::uint64_t size = 0;
    std::string sha256;

    bool operator==(const FileIdentity&) const = default;
};

// An entry of a folder as it is now, a link itself and not what it leads to.
struct FolderEntry {
    enum class State {
        Absent,
        Present,
        Unusable, // something else (a folder, a device), or it could not be read
    };
    State state = State::Absent;
    FileIdentity identity;

    // True when the entry is there and is the file the identity names.
    bool is(const FileIdentity& wanted) const { return state == State::Present && identity == wanted; }
    // True when the entry is as recorded: that file, or absent when nothing was recorded.
    bool is(const std::optional<FileIdentity>& recorded) const {
        return recorded ? is(*recorded) : state == State::Absent;
    }
};

// The entry name of an open folder (-1: none, so the entry is absent).
FolderEntry IdentifyEntry(int folder, const std::string& name);

// "<kind>:<size>:<sha-256>"; "-" for no file.
std::string IdentityText(const std::optional<FileIdentity>& identity);

// The identity a text of that form gives, nothing for "-"; false when the text is of neither form.
bool ParseIdentity(std::string_view text, std::optional<FileIdentity>& identity);

} // namespace updater
