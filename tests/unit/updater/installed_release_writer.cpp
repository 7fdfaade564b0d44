/*
 * Reads the current bytes of each listed file, builds release manifest text from them with the
 * fake server's helper, and writes that text and its signature by the given key beside the files.
 */
#include "installed_release_writer.h"

#include "tests/fakes/update_server_fake.h"

#include <fstream>
#include <iterator>

void WriteInstalledRelease(const std::filesystem::path& folder, const SigningKey& key, int release,
                           const std::vector<std::string>& paths) {
    fakes::ReleaseFiles files;
    for (const std::string& path : paths) {
        std::ifstream in(folder / path, std::ios::binary);
        files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    const std::string manifest = fakes::ReleaseManifestText(release, files);
    std::ofstream(folder / "release.manifest", std::ios::binary) << manifest;
    std::ofstream(folder / "release.manifest.sig", std::ios::binary) << key.sign(manifest);
}
