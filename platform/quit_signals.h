#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP, SIGINT and SIGQUIT as a Qt signal. The handler only writes the signal's number into
// a pipe; the event loop reads it and emits received(), so nothing but write() runs inside the handler.
// The pipe is read only once Listen() was called: a signal that comes before waits there until its
// receiver is connected. One instance per process; its end puts the default actions back.
namespace platform {

class QuitSignals : public QObject {
    Q_OBJECT

  public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    void Listen();

  signals:
    void received(int signalNumber);

  private:
    void ReadPipe();

    QSocketNotifier* notifier = nullptr;
};

} // namespace platform
