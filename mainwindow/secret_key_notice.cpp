/*
 * Turns the SecretProtector's key condition into Japanese messages for the user and asks whether a
 * missing key may be replaced. Each function calls keyCondition again, so its answer follows the
 * key file's state at the moment of the call.
 */
#include "mainwindow/secret_key_notice.h"

#include "platform/secret_protector.h"
#include "widgets/message_box.h"

namespace mainwindow {
namespace {

QString KeyPath(const platform::SecretProtector& protector) {
    return QString::fromStdString(protector.keyFile().string());
}

// What is wrong, the key file, and the reason in brackets.
QString WithDetail(const QString& what, const platform::SecretProtector& protector, const std::string& detail) {
    // For example, what "X: ", key file "k" and detail "d" give "X: k (d)".
    return what + KeyPath(protector) + QStringLiteral(" (") + QString::fromStdString(detail) + QStringLiteral(")");
}

} // namespace

// Missing and Damaged name only the file, while Unreadable, Unsafe and NotCreated add the detail
// in brackets. A Usable key breaks out to the closing message, which blames the values instead.
QString SecretKeyReason(platform::SecretProtector& protector) {
    const platform::KeyCondition condition = protector.keyCondition();
    switch (condition.state) {
    case platform::KeyState::Missing:
        return QStringLiteral("保護に使った鍵ファイルがありません: ") + KeyPath(protector);
    case platform::KeyState::Unreadable:
        return WithDetail(QStringLiteral("鍵ファイルを読めません: "), protector, condition.detail);
    case platform::KeyState::Damaged:
        return QStringLiteral("鍵ファイルが壊れています: ") + KeyPath(protector);
    case platform::KeyState::Unsafe:
        return WithDetail(QStringLiteral("鍵ファイルを安全に使えません: "), protector, condition.detail);
    case platform::KeyState::NotCreated:
        return WithDetail(QStringLiteral("鍵ファイルを作れません: "), protector, condition.detail);
    case platform::KeyState::Usable:
        break;
    }
    // Also reached for a state value outside the cases above.
    return QStringLiteral("鍵ファイル ") + KeyPath(protector) +
           QStringLiteral(" とは別の鍵で保護された値か、壊れた値です。");
}

// Missing, NotCreated and Usable all give false.
bool SecretKeyUnusable(platform::SecretProtector& protector) {
    const platform::KeyState state = protector.keyCondition().state;
    return state == platform::KeyState::Unreadable || state == platform::KeyState::Damaged ||
           state == platform::KeyState::Unsafe;
}

// Returns the answer of a question box whose text warns that a new key leaves the stored values
// unreadable, even if the old key file comes back.
bool AskToReplaceMissingSecretKey(QWidget* parent, const QString& title,
                                  platform::SecretProtector& protector) {
    return widgets::msgbox::Show(
        parent, {widgets::msgbox::Kind::Question, title,
                 QStringLiteral("保存されているパスワードとトークンを保護した鍵ファイルがありません: ") +
                     KeyPath(protector) +
                     QStringLiteral("\n新しい鍵を作って保存すると、元の鍵ファイルが戻っても保存済みの値は"
                                    "読めなくなります。\n新しい鍵を作りますか？\n(「いいえ」ではパスワードと"
                                    "トークンを含むファイルは保存されず、元のまま残ります)")});
}

} // namespace mainwindow
