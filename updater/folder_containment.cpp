/*
 * Tests, through canonical paths, whether a relative path stays inside a folder once links are
 * resolved.
 */
#include "updater/folder_containment.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace updater {
namespace {

bool StrictlyInside(const fs::path& root, const fs::path& resolved) {
    // Components are compared whole, and the root must be a strict prefix: with root /p, /p/a is
    // inside, but /p itself and /pa are not.
    auto [rootEnd, resolvedEnd] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end() && resolvedEnd != resolved.end();
}

} // namespace

bool ResolvesInsideFolder(const fs::path& folder, const fs::path& relativePath) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(root / relativePath, error);
    if (error || !StrictlyInside(root, resolved))
        return false;
    // Resolving stops at a link whose target does not exist yet; where it points still counts.
    if (!fs::is_symlink(resolved, error))
        return true;
    const fs::path target = fs::read_symlink(resolved, error);
    if (error)
        return false;
    const fs::path pointed = fs::weakly_canonical(resolved.parent_path() / target, error);
    return !error && StrictlyInside(root, pointed);
}

std::optional<fs::path> ResolvedRelativePath(const fs::path& folder, const fs::path& relativePath) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    const fs::path parent =
        error ? fs::path() : fs::weakly_canonical(root / relativePath.parent_path(), error);
    // Only the parent is resolved and the file name is appended as given, so a link at the file's
    // own place is kept.
    const fs::path inside = parent.lexically_relative(root);
    // An empty result means lexically_relative could not relate the paths. A leading .. means the
    // parent left the root.
    if (error || inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return (inside == "." ? fs::path() : inside) / relativePath.filename();
}

} // namespace updater
