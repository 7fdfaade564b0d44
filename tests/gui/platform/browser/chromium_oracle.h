#pragma once
// The differential harness: one page, one act, run through our browser layer and in a bare Chromium view.

#include "tests/fakes/fake_server.h"

#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TBrowserRoutines;

// One request as the server logged it, in the terms both browsers are compared on. A multipart
// boundary is written "BOUNDARY" in the body and the type, as each browser makes up its own.
struct OracleRequest {
    std::string method;
    std::string target; // path and query as sent
    std::string body;
    std::string contentType;
    std::string referer;

    bool operator==(const OracleRequest&) const = default;
};
void PrintTo(const OracleRequest& request, std::ostream* out);

// What a user, an engine or a page script does on the page once it has loaded.
struct OracleAct {
    enum class Kind {
        Click,      // WaitClick(tag, type, name, value, 1); Chromium: the same element's click()
        ClickClass, // WaitClickA(tag, name as the class, false); Chromium: that element's click()
        Enter,      // the field named `name` focused, then the Return key pressed in the view
        Script,     // `script` run in the page's own world
    };
    Kind kind = Kind::Click;
    std::string tag = "input";
    std::string type;
    std::string name;
    std::string value;
    std::string script;
};

// A field the program fills before the act: AutoInput(tag "input", type, name, value); Chromium: the
// same field's value property. The value is UTF-8 here and Shift-JIS for the routine.
struct OracleFill {
    std::string type;
    std::string name;
    std::string value;
};

// An answer of the server other than the plain one every path gets.
struct OracleRoute {
    std::string method; // "GET", "POST" or "*"
    std::string path;
    fakes::Reply reply;
};

// One row of the table: the page at /page of forms.localhost, the fills and the act. Every other path
// answers any method with a small page naming the request.
struct OracleRow {
    std::string name; // letters, digits and "_" only: it names the test
    std::string page; // the bytes served
    std::string charset;
    OracleAct act;
    std::vector<OracleFill> fills = {};
    std::vector<OracleRoute> routes = {};
    // The path, query and fragment the page is opened at; it is served at the path.
    std::string at = "/page";
    // Opened over https from a second server that answers as the first. "{plain}" and "{tls}" in the
    // page and in the routes' answers (body and headers) become the ports of the two servers.
    bool secure = false;
    // The page loads the act makes, one after the other (a page that sends the browser on makes two);
    // both browsers are looked at once the last has ended.
    int loads = 1;
};

void PrintTo(const OracleRow& row, std::ostream* out);

// What one run left: the requests from the act on, and the page shown at the end.
struct OracleOutcome {
    std::vector<OracleRequest> requests;
    std::string shownAddress;
    std::string shownText;
    // Through the layer only: whether the routine's own wait reported the page (true for a script or a
    // key, which no routine waits on).
    bool waited = true;
};

class ChromiumOracle {
  public:
    explicit ChromiumOracle(const OracleRow& row);

    std::string pageAddress() const;
    // A bare QWebEngineView with its own off-the-record profile.
    OracleOutcome runInChromium();
    // The program's browser, driven by its routines as the engines drive it.
    OracleOutcome runThroughLayer(TBrowserRoutines& routines);

  private:
    OracleOutcome actThroughLayer(TBrowserRoutines& routines);
    void serve(fakes::FakeServer& server);
    std::string ported(std::string text) const;
    std::vector<OracleRequest> takeLog();

    OracleRow m_row;
    // The requests of both servers in the order they came; the servers, which write it, stop first.
    std::mutex m_logMutex;
    std::vector<fakes::RecordedRequest> m_log;
    fakes::FakeServer m_server;
    std::unique_ptr<fakes::FakeServer> m_secure;
};

// The act of `row` sends what Chromium sends for it: as many requests, each with the same method,
// address, body, type and referrer, and the routine's wait reports the page Chromium shows at the end.
void ExpectLayerSendsWhatChromiumSends(const OracleRow& row, TBrowserRoutines& routines);
