#pragma once

#include "tests/fakes/fake_server.h"

#include <functional>
#include <string>

namespace fakes {

// The maker's update folder "/up/" on host "update.localhost": the list "uplist.html", and each file
// with its signature "<name>.sig" made by the given signer.
class UpdateServerFake {
public:
    using Signer = std::function<std::string(const std::string& bytes)>;

    UpdateServerFake(FakeServer& server, Signer signer);

    // "http://update.localhost:PORT/up/"
    std::string baseAddress() const;
    void setList(const std::string& text);
    // A file and its good signature.
    void addFile(const std::string& name, const std::string& bytes);
    // A file whose signature is of other bytes.
    void addFileWithWrongSignature(const std::string& name, const std::string& bytes);
    // A file with a good signature whose download fails with this reply.
    void addFailingFile(const std::string& name, const std::string& bytes, Reply failure);

private:
    void serve(const std::string& path, Reply reply);

    FakeServer& server_;
    Signer signer_;
};

} // namespace fakes
