#pragma once

#include <QObject>

#include <functional>

class TfrmMain;

// Ends the program on a request from outside it (a quit signal, the end of the desktop session),
// also while a run works: the run is asked to stop and every network wait to give up
// (platform::QuitRequested, until this object goes; a tweet on its way after a few seconds for its
// answer), the saves of a normal close run at once, every dialog and box closes as cancelled, then the
// program is told to quit, once no tweet waits for its answer any more (platform::QuitWhenUnheld).
// Later requests do nothing.
class QuitRequest : public QObject {
    Q_OBJECT

  public:
    QuitRequest(TfrmMain& main, std::function<void()> quit, QObject* parent = nullptr);
    ~QuitRequest() override;

    void Request();

  private:
    TfrmMain& main;
    std::function<void()> quit;
    bool requested = false;
};
