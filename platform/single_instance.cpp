#include "platform/single_instance.h"

#include "platform/data_file.h"
#include "platform/digest_hex.h"
#include "platform/private_folder.h"
#include "platform/program_paths.h"
#include "platform/system_error_text.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr qint64 kRaiseRequestSize = sizeof kRaiseRequest - 1;
constexpr int kNotifyTimeoutMs = 2000;
constexpr int kRetryIntervalMs = 20;

// The lock guards the data of one program folder, so it lives there, whichever session starts the
// program.
fs::path LockFile(const std::string& name) {
    return ProgramFolder() / LockFileName(name);
}

// One socket per program folder in the user's private runtime folder, so that the programs of two
// folders run side by side.
QString ServerPath(const std::string& name) {
    const std::string folderTag = Sha256Hex(AbsoluteName(ProgramFolder()).string()).substr(0, 16);
    return QString::fromStdString((RuntimeFolder() / (name + "-" + folderTag + ".sock")).string());
}

// Why the socket cannot be used, naming it and the cause; "" when it can. Its folder must be this
// user's alone: one that another user made first or opened (the shared temporary folder serves when
// XDG_RUNTIME_DIR is unset) is neither listened in nor asked.
std::string SocketProblem(const std::string& name) {
    const fs::path folder = RuntimeFolder();
    if (std::string problem = PrivateFolderProblem(folder); !problem.empty())
        return ServerPath(name).toStdString() + " (" + folder.string() + ": " + problem + ")";
    return {};
}

// The descriptor holding the lock, or -1 when another process (or another descriptor of this one)
// holds it or the file cannot be used; in that last case `reason` names the file and the cause. The
// lock file is never reached through a link.
// Close-on-exec, so that programs we start never inherit the lock.
int TakeLock(const std::string& name, std::string& reason) {
    reason.clear();
    const fs::path file = LockFile(name);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = file.string() + ": " + SystemErrorText(errno);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            reason = file.string() + ": " + SystemErrorText(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

void AskHolderToRaise(const std::string& name) {
    if (!SocketProblem(name).empty())
        return;
    QLocalSocket socket;
    socket.connectToServer(ServerPath(name));
    if (!socket.waitForConnected(kNotifyTimeoutMs))
        return;
    socket.write(kRaiseRequest, kRaiseRequestSize);
    socket.waitForBytesWritten(kNotifyTimeoutMs);
    socket.disconnectFromServer();
}

} // namespace

std::string LockFileName(const std::string& name) { return "." + name + ".lock"; }

SingleInstance::SingleInstance(std::string name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool SingleInstance::tryAcquire() {
    if (isHeld())
        return true;
    lockFd_ = TakeLock(name_, unavailableReason_);
    if (!isHeld()) {
        if (unavailableReason_.empty())
            AskHolderToRaise(name_);
        return false;
    }
    Listen();
    return true;
}

void SingleInstance::Listen() {
    raiseUnavailableReason_ = SocketProblem(name_);
    if (!raiseUnavailableReason_.empty())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket file left there belongs to a holder that died.
    QLocalServer::removeServer(ServerPath(name_));
    if (!server_->listen(ServerPath(name_))) {
        raiseUnavailableReason_ = ServerPath(name_).toStdString() + " (" + server_->errorString().toStdString() + ")";
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == QByteArray(kRaiseRequest))
                    emit raiseRequested();
            }
            // Anything longer than a request is not one of ours.
            if (socket->bytesAvailable() > kRaiseRequestSize)
                socket->abort();
        });
    }
}

bool SingleInstance::acquireWithin(std::chrono::milliseconds timeout) {
    if (isHeld())
        return true;
    lockFd_ = TakeLock(name_, unavailableReason_);
    if (!isHeld() && unavailableReason_.empty()) {
        // A released flock announces nothing, so the lock is tried again on a timer.
        const QDeadlineTimer deadline(timeout);
        QEventLoop loop;
        QTimer retry;
        connect(&retry, &QTimer::timeout, &loop, [&] {
            lockFd_ = TakeLock(name_, unavailableReason_);
            if (isHeld() || !unavailableReason_.empty() || deadline.hasExpired())
                loop.quit();
        });
        retry.start(kRetryIntervalMs);
        loop.exec();
    }
    if (isHeld())
        Listen();
    return isHeld();
}

} // namespace platform
