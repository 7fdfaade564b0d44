/*
 * Runs an httplib server on a background thread and sends every request through serve. serve
 * records the request, picks the newest matching route and turns that route's Reply into an
 * answer. Routes, aliases, recorded requests, the release counter and the stopping flag share one
 * mutex. One condition variable wakes waiters on new requests, on releases and on shutdown. A
 * reply can be delayed or held, dropped, trickled, flooded, cut short or sent without a
 * Content-Type; drops and untyped answers go through the raw-socket helpers. Handlers run outside
 * the lock, so they may call back into the server.
 */
#include "tests/fakes/fake_server.h"

#include "tests/fakes/connection_drop.h"
#include "tests/fakes/test_certificate_authority.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fakes {

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr time_t kKeepAliveSeconds = 1;
// A flood writes at most this many filler bytes per call.
constexpr std::size_t kFloodChunk = 64 * 1024;
// The HTTP library takes multipart bodies apart while it reads them; the fake wants the raw bytes, so
// the type is hidden under this header until the body has been read.
constexpr char kHiddenContentType[] = "X-Fake-Content-Type";
// Headers the HTTP library adds to a request itself.
constexpr const char* kLibraryHeaders[] = {"LOCAL_ADDR", "LOCAL_PORT", "REMOTE_ADDR", "REMOTE_PORT"};

bool IsLibraryHeader(const std::string& name) {
    return std::find(std::begin(kLibraryHeaders), std::end(kLibraryHeaders), name) !=
           std::end(kLibraryHeaders);
}

// Runs before routing on every request; returning Unhandled passes the request on to the route
// handlers, which then find the type under kHiddenContentType.
httplib::Server::HandlerResponse HideContentType(const httplib::Request& request, httplib::Response&) {
    // The request object is the library's own non-const local; only its const view reaches here.
    auto& headers = const_cast<httplib::Request&>(request).headers;
    const auto type = headers.find("Content-Type");
    if (type != headers.end()) {
        headers.emplace(kHiddenContentType, type->second);
        headers.erase(type);
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

// Strips the port and lower-cases the name: "Site.Localhost:8080" gives "site.localhost" and
// "[::1]:8080" gives "::1". A bracketed name with no "]" keeps everything after the "[".
std::string HostName(const std::string& hostHeader) {
    std::string name = hostHeader;
    if (!name.empty() && name.front() == '[') {
        name = name.substr(1, name.find(']') - 1);
    } else if (const auto colon = name.rfind(':'); colon != std::string::npos) {
        name.erase(colon);
    }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool PathMatches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

bool NameMatches(const std::string& pattern, const std::string& value) {
    return pattern == "*" || pattern == value;
}

// The path is the target up to the first "?" and the query is everything after it, neither
// decoded. Headers the library adds itself are dropped, and the hidden type gets its real name
// back.
RecordedRequest Record(const httplib::Request& request, std::string body) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.host = HostName(request.get_header_value("Host"));
    recorded.target = request.target;
    const auto question = recorded.target.find('?');
    recorded.path = recorded.target.substr(0, question);
    recorded.query = question == std::string::npos ? "" : recorded.target.substr(question + 1);
    for (const auto& [name, value] : request.headers) {
        if (name == kHiddenContentType)
            recorded.headers.emplace_back("Content-Type", value);
        else if (!IsLibraryHeader(name))
            recorded.headers.emplace_back(name, value);
    }
    recorded.body = std::move(body);
    recorded.remoteAddress = request.remote_addr;
    return recorded;
}

// An answer without a Content-Type, as the HTTP library would send it otherwise; the connection
// closes after it.
std::string UntypedAnswer(const Reply& reply) {
    // The reason phrase is always "Fake", whatever the status code.
    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Fake\r\n";
    for (const auto& [name, value] : reply.headers)
        answer += name + ": " + value + "\r\n";
    // Connection: close matches the shutdown that AnswerRawAndClose performs right after writing.
    answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    return answer + reply.body;
}

// With cutAfter set, the announced length stays the full body size but only the first cutAfter
// bytes are written. The provider then returns false, which stops the library from writing more,
// so the client gets a short body.
void Answer(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.headers.emplace(name, value);
    if (!reply.cutAfter) {
        response.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    const std::string sent = reply.body.substr(0, *reply.cutAfter);
    response.set_content_provider(reply.body.size(), reply.contentType.c_str(),
                                  [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset < sent.size())
                                          sink.write(sent.data() + offset, sent.size() - offset);
                                      return false;
                                  });
}

// mkstemp creates the file under a unique name and only the name is kept; the PEM is written by
// reopening that path, and the destructor removes the file.
std::string WriteTemporaryFile(const std::string& contents) {
    std::string path = (std::filesystem::temp_directory_path() / "quorvel-test-ca-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0)
        throw std::runtime_error("cannot create the test CA file");
    close(fd);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

} // namespace

FakeServer::FakeServer() {
    server_ = std::make_unique<httplib::Server>();
    start();
}

// The authority exists only inside this constructor, so its certificate is saved to caFile_ for
// clients to trust afterwards.
FakeServer::FakeServer(const std::vector<std::string>& tlsHostNames) {
    const TestCertificateAuthority authority;
    const ServerIdentity identity = authority.issue(tlsHostNames);
    server_ = std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get());
    tls_ = true;
    caFile_ = WriteTemporaryFile(authority.certificatePem());
    start();
}

// stopping_ is set and announced before stop(), so held, delayed and trickling answers end instead
// of keeping the request threads, and the join, waiting.
FakeServer::~FakeServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
    if (!caFile_.empty())
        std::filesystem::remove(caFile_);
}

void FakeServer::start() {
    // A dropped connection makes the server's next write fail; without this, the write on a TLS
    // connection would end the test process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (!server_->is_valid())
        throw std::runtime_error("fake server cannot start");
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    server_->set_pre_routing_handler(HideContentType);
    // GET, OPTIONS and DELETE use the body the library already read; POST, PUT and PATCH read
    // through a content reader, so multipart bodies arrive as raw bytes.
    const auto plain = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, request.body);
    };
    const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
        std::string body;
        // Appends every chunk to one string; returning true asks for the next chunk.
        reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        serve(request, response, std::move(body));
    };
    server_->Get(".*", plain);
    server_->Options(".*", plain);
    server_->Delete(".*", plain);
    server_->Post(".*", withBody);
    server_->Put(".*", withBody);
    server_->Patch(".*", withBody);
    port_ = server_->bind_to_any_port(kLoopback);
    if (port_ < 0)
        throw std::runtime_error("fake server cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string FakeServer::url(const std::string& host, const std::string& pathAndQuery) const {
    return (tls_ ? "https://" : "http://") + host + ":" + std::to_string(port_) + pathAndQuery;
}

// Hosts are stored lower-cased and without a port, the same form Record gives request hosts.
void FakeServer::on(const std::string& method, const std::string& host, const std::string& path,
                    Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.push_back({method, HostName(host), path, std::move(handler)});
}

// The reply is captured by copy and the same reply is returned for every request.
void FakeServer::on(const std::string& method, const std::string& host, const std::string& path,
                    Reply reply) {
    on(method, host, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeServer::get(const std::string& host, const std::string& path, Handler handler) {
    on("GET", host, path, std::move(handler));
}

void FakeServer::get(const std::string& host, const std::string& path, Reply reply) {
    on("GET", host, path, std::move(reply));
}

void FakeServer::post(const std::string& host, const std::string& path, Handler handler) {
    on("POST", host, path, std::move(handler));
}

void FakeServer::post(const std::string& host, const std::string& path, Reply reply) {
    on("POST", host, path, std::move(reply));
}

std::vector<RecordedRequest> FakeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Takes a snapshot under the lock and filters it; host may be "*" to match any host.
std::vector<RecordedRequest> FakeServer::requestsTo(const std::string& host, const std::string& path) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : requests()) {
        if (NameMatches(HostName(host), request.host) && PathMatches(path, request.path))
            matching.push_back(std::move(request));
    }
    return matching;
}

// The predicate is checked under the lock first, so requests that arrived before the call count at
// once; clearRequests sets the count back to zero.
bool FakeServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void FakeServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// A counter rather than a flag: each held reply compares it with the value seen when its request
// arrived. A release before arrival therefore does not free a reply, and one release frees every
// request held so far.
void FakeServer::release() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    changed_.notify_all();
}

void FakeServer::answerAs(const std::string& alias, const std::string& host) {
    std::lock_guard lock(mutex_);
    aliases_[HostName(alias)] = HostName(host);
}

// Called with mutex_ held. An alias changes the host only for matching, and routes are searched
// newest first. For example, after get(h, "/a*") and then get(h, "/a/b"), a request to /a/b takes
// the second route and /a/c takes the first.
Handler FakeServer::routeFor(const RecordedRequest& request) const {
    const auto alias = aliases_.find(request.host);
    const std::string& host = alias == aliases_.end() ? request.host : alias->second;
    for (auto route = routes_.rbegin(); route != routes_.rend(); ++route) {
        if (NameMatches(route->method, request.method) && NameMatches(route->host, host) &&
            PathMatches(route->path, request.path))
            return route->handler;
    }
    return [](const RecordedRequest&) { return Reply::Status(404, "no route"); };
}

// The delay runs its full length unless the server stops; a hold then waits for any release after
// arrival. A false return makes serve drop the connection.
bool FakeServer::waitBeforeAnswer(const Reply& reply, unsigned releasesAtArrival) {
    std::unique_lock lock(mutex_);
    if (reply.delay.count() > 0)
        changed_.wait_for(lock, reply.delay, [&] { return stopping_; });
    if (reply.hold)
        changed_.wait(lock, [&] { return stopping_ || releases_ != releasesAtArrival; });
    return !stopping_;
}

// Recording, routing and reading the release count happen under one lock, so a release() racing
// with arrival either counts for this request or comes after it. The handler runs unlocked, and
// any exception it throws becomes a 500 answer carrying the message.
void FakeServer::serve(const httplib::Request& request, httplib::Response& response, std::string body) {
    RecordedRequest recorded = Record(request, std::move(body));
    Handler handler;
    unsigned releasesAtArrival = 0;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(recorded);
        handler = routeFor(recorded);
        releasesAtArrival = releases_;
    }
    changed_.notify_all();
    Reply reply;
    try {
        reply = handler(recorded);
    } catch (const std::exception& error) {
        reply = Reply::Status(500, std::string("fake route failed: ") + error.what());
    }
    if (!waitBeforeAnswer(reply, releasesAtArrival) || reply.drop) {
        DropConnection(request.local_port, request.remote_port);
        return;
    }
    // Streaming takes priority. Otherwise an untyped reply on plain HTTP is written straight to
    // the socket, while an untyped reply on TLS or one with cutAfter goes through the library.
    if (reply.trickleInterval.count() > 0 || reply.floodBytes > 0)
        answerStreaming(reply, response);
    else if (reply.contentType.empty() && !reply.cutAfter && !tls_)
        AnswerRawAndClose(request.local_port, request.remote_port, UntypedAnswer(reply));
    else
        Answer(reply, response);
}

bool FakeServer::waitTrickle(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, interval, [&] { return stopping_; });
    return !stopping_;
}

// Trickling takes priority when flooding is also set. It sends one byte per call after waiting the
// interval, so a 10-byte body takes ten intervals, and a false return from the wait or the write
// ends the answer.
void FakeServer::answerStreaming(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.headers.emplace(name, value);
    if (reply.trickleInterval.count() > 0) {
        response.set_chunked_content_provider(
            reply.contentType, [this, body = reply.body, interval = reply.trickleInterval](
                                   size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                return waitTrickle(interval) && sink.write(body.data() + offset, 1);
            });
        return;
    }
    // Filler is written in chunks until floodBytes have gone out; 150000 bytes are sent as 65536,
    // 65536 and then 18928. An announced flood carries the total as Content-Length, and any other
    // flood is sent chunked.
    const std::size_t total = reply.floodBytes;
    const auto flood = [this, total, filler = std::string(kFloodChunk, 'x')](size_t offset,
                                                                             httplib::DataSink& sink) {
        if (offset >= total) {
            sink.done();
            return true;
        }
        return !isStopping() && sink.write(filler.data(), std::min(filler.size(), total - offset));
    };
    if (reply.floodAnnounced)
        response.set_content_provider(total, reply.contentType,
                                      [flood](size_t offset, size_t, httplib::DataSink& sink) {
                                          return flood(offset, sink);
                                      });
    else
        response.set_chunked_content_provider(reply.contentType, flood);
}

bool FakeServer::isStopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

} // namespace fakes
