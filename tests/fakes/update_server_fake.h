#pragma once

#include "tests/fakes/fake_server.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

// A release's files: the path relative to the program folder ("/" between folders) and the bytes.
using ReleaseFiles = std::vector<std::pair<std::string, std::string>>;

// The text of a release manifest for these files, as the maker's signing tool writes it.
std::string ReleaseManifestText(int release, const ReleaseFiles& files);

// The maker's update folder "/up/" on host "update.localhost": the list "uplist.html", each release
// file under its file name alone, and the release manifest "release.manifest" with its signature
// "release.manifest.sig".
class UpdateServerFake {
public:
    using Signer = std::function<std::string(const std::string& bytes)>;

    // signer makes the maker's signatures.
    UpdateServerFake(FakeServer& server, Signer signer);

    // "http://update.localhost:PORT/up/"
    std::string baseAddress() const;
    void setList(const std::string& text);
    // A file of the release: entered in the manifest under its path and served under its file name.
    void addFile(const std::string& path, const std::string& bytes);
    // Serves a reply under a file name (percent-encoded as a client sends it), the manifest untouched.
    void serveFile(const std::string& fileName, Reply reply);
    // Serves the manifest of every file added so far, signed by the maker, or by the signer given.
    void publishRelease(int release);
    void publishRelease(int release, const Signer& signer);
    // The requests for files of the release: all to the update folder but the list and the manifest
    // with its signature.
    std::vector<RecordedRequest> fileRequests() const;

private:
    void serve(const std::string& encodedName, Reply reply);

    FakeServer& server_;
    Signer signer_;
    ReleaseFiles files_;
};

} // namespace fakes
