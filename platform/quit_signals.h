#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGHUP as a Qt signal. The handler only writes the signal's number into a pipe; the
// event loop reads it and emits received(), so nothing but write() runs inside the handler. A signal
// that comes before the loop runs waits in the pipe. One instance per process; its end puts the
// default actions back.
namespace platform {

class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void received(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* notifier = nullptr;
};

} // namespace platform
