#pragma once

#include "tests/fakes/recorded_request.h"
#include "tests/fakes/reply.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace fakes {

using Handler = std::function<Reply(const RecordedRequest&)>;

// An HTTP server on 127.0.0.1 and a free port, running in its own threads for the life of the
// object. It serves any number of host names: libcurl and Chromium send every *.localhost name to
// 127.0.0.1, and routes tell the hosts apart by the Host header. Every request is recorded before it
// is answered. A request no route takes gets 404 "no route".
class FakeServer {
  public:
    // Plain HTTP.
    FakeServer();
    // HTTPS with a certificate for exactly these names, from a certificate authority made for this
    // server; point a client at caFile() to trust it.
    explicit FakeServer(const std::vector<std::string>& tlsHostNames);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int port() const { return port_; }
    // "http://host:port" (or https) followed by pathAndQuery.
    std::string url(const std::string& host, const std::string& pathAndQuery = "/") const;
    // PEM file of the test authority; "" for a plain server.
    const std::string& caFile() const { return caFile_; }

    // Adds a route. method: "GET", "POST" ... or "*"; host: a name or "*" for any; path: the exact
    // path before "?", or a prefix when it ends in "*". The route added last wins.
    void on(const std::string& method, const std::string& host, const std::string& path, Handler handler);
    void on(const std::string& method, const std::string& host, const std::string& path, Reply reply);
    void get(const std::string& host, const std::string& path, Handler handler);
    void get(const std::string& host, const std::string& path, Reply reply);
    void post(const std::string& host, const std::string& path, Handler handler);
    void post(const std::string& host, const std::string& path, Reply reply);

    // Requests to `alias` are answered by the routes of `host`, as by a second name of the same site;
    // they are recorded with the name they were sent to.
    void answerAs(const std::string& alias, const std::string& host);

    std::vector<RecordedRequest> requests() const;
    // The requests to one host and path (path as in routes: exact, or a prefix ending in "*").
    std::vector<RecordedRequest> requestsTo(const std::string& host, const std::string& path) const;
    // Waits until at least count requests have arrived; false when the wait (real time) ran out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    void clearRequests();

    // Lets the held replies of every request received so far go on.
    void release();

  private:
    struct Route {
        std::string method;
        std::string host;
        std::string path;
        Handler handler;
    };

    void start();
    void serve(const httplib::Request& request, httplib::Response& response, std::string body);
    Handler routeFor(const RecordedRequest& request) const;
    // Waits out a reply's delay and hold (until a release after the request arrived); false when
    // the server is stopping.
    bool waitBeforeAnswer(const Reply& reply, unsigned releasesAtArrival);
    // A trickled or flooded body, sent as the client takes it; ends when the server stops.
    void answerStreaming(const Reply& reply, httplib::Response& response);
    // Waits the pause between two trickled bytes; false when the server is stopping.
    bool waitTrickle(std::chrono::milliseconds interval);
    bool isStopping() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::string caFile_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Route> routes_;
    std::map<std::string, std::string> aliases_;
    std::vector<RecordedRequest> requests_;
    unsigned releases_ = 0;
    bool stopping_ = false;
};

} // namespace fakes
