#pragma once

// The program's quit wiring in a test: a quit signal reaches a QuitRequest of the main window whose
// quit only counts, so the test goes on after it.

#include "mainwindow/quit_request.h"
#include "platform/quit_signals.h"

class CountedQuit {
  public:
    explicit CountedQuit(TfrmMain& main) : request(main, [this] { ++quits; }) {
        QObject::connect(&quitSignals, &platform::QuitSignals::received, &request, &QuitRequest::Request);
        quitSignals.Listen();
    }

    int quits = 0;

  private:
    platform::QuitSignals quitSignals;
    QuitRequest request;
};
