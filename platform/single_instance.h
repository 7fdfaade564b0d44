#pragma once

#include <QObject>

#include <chrono>
#include <memory>
#include <string>

class QLocalServer;

namespace platform {

// One running instance per program folder for a name such as "EX_Quorvel": an flock on ".<name>.lock"
// in ProgramFolder(), so that two sessions never work on one folder's data at once (the kernel frees
// it when the process dies), and a local server in RuntimeFolder() through which a second instance
// asks the first to raise its window. A socket that cannot be used costs only that request. Released
// when the object is destroyed.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(std::string name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this object now holds the name (also when it held it already). False when another
    // instance holds it (that instance has then been asked to raise its window, if the socket can be
    // used) or when the lock file cannot be used at all (unavailableReason() then says why).
    bool tryAcquire();
    // Takes the name once its holder lets it go, without asking the holder to raise its window,
    // pumping events meanwhile. True when held within the time-out; false when the holder kept it,
    // and at once when the lock file cannot be used (unavailableReason() then says why).
    bool acquireWithin(std::chrono::milliseconds timeout);
    bool isHeld() const { return lockFd_ >= 0; }
    // Why the last tryAcquire could not use the lock file ("" when it could): the file and the
    // system's words.
    const std::string& unavailableReason() const { return unavailableReason_; }
    // While the name is held: why no later instance can ask this one to raise its window ("" when it
    // can), naming the socket and the cause.
    const std::string& raiseUnavailableReason() const { return raiseUnavailableReason_; }

signals:
    // Another instance started and asked this one to come to the front.
    void raiseRequested();

private:
    void Listen();
    void AcceptConnections();

    std::string name_;
    int lockFd_ = -1;
    std::string unavailableReason_;
    std::string raiseUnavailableReason_;
    QLocalServer* server_ = nullptr;
};

// The name of the lock file in the program folder for an instance name: ".<name>.lock".
std::string LockFileName(const std::string& name);

} // namespace platform
