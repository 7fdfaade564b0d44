/*
 * Makes a window's controls refuse edits to a file the start kept unwritten. The reason text comes
 * from platform's kept-unread record. Text boxes become read-only. Other controls get a named
 * child filter that disables them and disables them again whenever something enables them.
 */
#include "appdata/kept_file_lock.h"

#include "appdata/file_failures.h"
#include "platform/data_file.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <optional>
#include <string>

namespace appdata {
namespace {

constexpr char kLockName[] = "keptFileLock";

// Keeps its widget disabled whoever enables it again.
class KeptDisabled : public QObject {
  public:
    explicit KeptDisabled(QWidget* widget) : QObject(widget) {
        setObjectName(QString::fromLatin1(kLockName));
        widget->setEnabled(false);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only a change to enabled is answered; the setEnabled(false) here raises EnabledChange
        // again, but isEnabled is then false, so it does not loop.
        if (event->type() == QEvent::EnabledChange && widget != nullptr && widget->isEnabled())
            widget->setEnabled(false);
        return QObject::eventFilter(watched, event);
    }
};

void Lock(QWidget* control) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setReadOnly(true);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setReadOnly(true);
    else if (control->findChild<QObject*>(QString::fromLatin1(kLockName), Qt::FindDirectChildrenOnly) ==
             nullptr)
        new KeptDisabled(control);
}

} // namespace

QString KeptFileReason(const std::filesystem::path& file) {
    const std::optional<std::string> reason = platform::KeptUnreadReason(file);
    // An empty result is how LockForKeptFile learns that the file was not kept.
    if (!reason)
        return {};
    return QStringLiteral("%1 を読み込めなかったため (%2)、次に起動するまで変更できません。"
                          "ファイルは書き換えずにそのまま残します。")
        .arg(FileDisplayName(file), QString::fromStdString(*reason));
}

bool LockForKeptFile(const std::filesystem::path& file, std::initializer_list<QWidget*> controls) {
    const QString reason = KeptFileReason(file);
    if (reason.isEmpty())
        return false;
    for (QWidget* control : controls) {
        Lock(control);
        control->setToolTip(reason);
    }
    return true;
}

} // namespace appdata
