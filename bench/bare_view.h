#pragma once

#include <QWebEngineView>

#include <chrono>
#include <string>

class CommitReportingPage;

// When one load reached the commit of its main document and its end.
struct LoadMarks {
    std::chrono::steady_clock::time_point committed;
    std::chrono::steady_clock::time_point finished;
    bool ok = false;
};

// The bare side of browser_bench: a plain QWebEngineView whose loads are timed at the commit and at
// loadFinished. Qt WebEngine 6.4 has no public signal for the commit, so a script that Chromium runs
// when the main document is created reports it on the console, as the browser layer learns of its own.
class BareView : public QWebEngineView {
  public:
    BareView();
    ~BareView() override;
    LoadMarks timedLoad(const std::string& url);

  private:
    CommitReportingPage* m_page;
};
