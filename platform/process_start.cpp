/*
 * Starts detached processes and hands http and https addresses or local files to the desktop's
 * opener through Qt. Both openers pass through HandToDesktop, which uses the test opener when one
 * is set under a mutex and otherwise needs a GUI application. Addresses are percent-encoded byte
 * by byte before QUrl parses them, then refused unless they have a host and an http or https
 * scheme.
 */
#include "platform/process_start.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <mutex>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::mutex openerMutex;
UrlOpener testOpener;

QString FromPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool HandToDesktop(const QUrl& url) {
    {
        // The test opener is both read and called under the lock; the desktop call below runs
        // outside it.
        std::lock_guard lock(openerMutex);
        if (testOpener)
            return testOpener(url);
    }
    // The desktop services need a GUI application; a console program has no browser to hand to.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

// Bytes outside printable ASCII go percent-encoded as they are: QUrl would read them as UTF-8.
QByteArray EscapeRawBytes(std::string_view address) {
    QByteArray escaped;
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        // Only bytes from "!" to "~" pass as they are, so an existing "%20" stays unchanged. A
        // space, control bytes and bytes from 0x7F up become "%XX" in upper-case hex, so the byte
        // 0xE3 gives "%E3".
        if (byte > 0x20 && byte < 0x7F)
            escaped += c;
        else
            escaped += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return escaped;
}

} // namespace

bool StartProcess(const fs::path& program, const std::vector<std::string>& arguments,
                  const fs::path& workingFolder) {
    if (program.empty())
        return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(FromPath(program), list, FromPath(workingFolder));
}

bool OpenAddressInBrowser(std::string_view address) {
    QUrl url = QUrl::fromEncoded(EscapeRawBytes(address), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return false;
    return HandToDesktop(url);
}

bool OpenLocalFile(const fs::path& file) {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error))
        return false;
    fs::path absolute = fs::absolute(file, error);
    if (error)
        return false;
    return HandToDesktop(QUrl::fromLocalFile(FromPath(absolute)));
}

void SetUrlOpenerForTests(UrlOpener opener) {
    std::lock_guard lock(openerMutex);
    testOpener = std::move(opener);
}

} // namespace platform
