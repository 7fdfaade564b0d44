#include "tests/fakes/update_server_fake.h"

namespace fakes {
namespace {

constexpr char kHost[] = "update.localhost";
constexpr char kFolder[] = "/up/";

Reply Binary(std::string bytes) {
    Reply reply = Reply::Page(std::move(bytes));
    reply.contentType = "application/octet-stream";
    return reply;
}

} // namespace

UpdateServerFake::UpdateServerFake(FakeServer& server, Signer signer)
    : server_(server), signer_(std::move(signer)) {}

std::string UpdateServerFake::baseAddress() const { return server_.url(kHost, kFolder); }

void UpdateServerFake::setList(const std::string& text) { serve("uplist.html", Reply::Page(text)); }

void UpdateServerFake::addFile(const std::string& name, const std::string& bytes) {
    serve(name, Binary(bytes));
    serve(name + ".sig", Binary(signer_(bytes)));
}

void UpdateServerFake::addFileWithWrongSignature(const std::string& name, const std::string& bytes) {
    serve(name, Binary(bytes));
    serve(name + ".sig", Binary(signer_(bytes + "tampered")));
}

void UpdateServerFake::addFailingFile(const std::string& name, const std::string& bytes, Reply failure) {
    serve(name, std::move(failure));
    serve(name + ".sig", Binary(signer_(bytes)));
}

void UpdateServerFake::serve(const std::string& path, Reply reply) {
    server_.get(kHost, std::string(kFolder) + path, std::move(reply));
}

} // namespace fakes
