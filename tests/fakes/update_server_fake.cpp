/*
 * Fakes an update folder on one host and serves a list, release files and a signed manifest from
 * it. addFile() both records a file for the manifest and serves its bytes under the
 * percent-encoded file name. publishRelease() builds the manifest from the files added so far and
 * serves it with its signature, so it must follow the addFile() calls it should cover.
 * fileRequests() filters the server's log down to file downloads.
 */
#include "tests/fakes/update_server_fake.h"

#include <openssl/sha.h>

#include <cctype>
#include <cstdio>

namespace fakes {
namespace {

constexpr char kHost[] = "update.localhost";
constexpr char kFolder[] = "/up/";

Reply Binary(std::string bytes) {
    Reply reply = Reply::Page(std::move(bytes));
    reply.contentType = "application/octet-stream";
    return reply;
}

// Lowercase hex of the SHA-256 digest, two characters per byte, so always 64 characters.
std::string HexSha256(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    char pair[3];
    for (unsigned char byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// Keeps ASCII letters, digits and "-._~" and escapes every other byte as upper-case %XX, e.g. "a
// b.txt" becomes "a%20b.txt"; bytes of 0x80 and above are always escaped.
std::string PercentEncoded(const std::string& name) {
    std::string encoded;
    char escape[4];
    for (unsigned char c : name) {
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

// With no slash, npos + 1 wraps to 0 and the whole path is the name.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

// Example: release 3 with one 5-byte file "bin/a.dll" gives "release 3\n" then "<64 hex> 5
// bin/a.dll\n"; lines follow the order of the files.
std::string ReleaseManifestText(int release, const ReleaseFiles& files) {
    std::string text = "release " + std::to_string(release) + "\n";
    for (const auto& [path, bytes] : files)
        text += HexSha256(bytes) + " " + std::to_string(bytes.size()) + " " + path + "\n";
    return text;
}

UpdateServerFake::UpdateServerFake(FakeServer& server, Signer signer)
    : server_(server), signer_(std::move(signer)) {}

std::string UpdateServerFake::baseAddress() const { return server_.url(kHost, kFolder); }

void UpdateServerFake::setList(const std::string& text) { serve("uplist.html", Reply::Page(text)); }

void UpdateServerFake::addFile(const std::string& path, const std::string& bytes) {
    files_.emplace_back(path, bytes);
    serveFile(FileNameOf(path), Binary(bytes));
}

void UpdateServerFake::serveFile(const std::string& fileName, Reply reply) {
    serve(PercentEncoded(fileName), std::move(reply));
}

void UpdateServerFake::publishRelease(int release) { publishRelease(release, signer_); }

void UpdateServerFake::publishRelease(int release, const Signer& signer) {
    const std::string manifest = ReleaseManifestText(release, files_);
    serve("release.manifest", Binary(manifest));
    serve("release.manifest.sig", Binary(signer(manifest)));
}

std::vector<RecordedRequest> UpdateServerFake::fileRequests() const {
    std::vector<RecordedRequest> files;
    for (const RecordedRequest& request : server_.requestsTo(kHost, std::string(kFolder) + "*")) {
        // sizeof kFolder - 1 is 4, the length of "/up/", so name is the rest of the path as it was
        // requested.
        const std::string name = request.path.substr(sizeof kFolder - 1);
        if (name != "uplist.html" && name != "release.manifest" && name != "release.manifest.sig")
            files.push_back(request);
    }
    return files;
}

void UpdateServerFake::serve(const std::string& encodedName, Reply reply) {
    server_.get(kHost, std::string(kFolder) + encodedName, std::move(reply));
}

} // namespace fakes
