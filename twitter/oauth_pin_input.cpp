/*
 * Gets the PIN through a modal text box. When a test handler is set, it returns that handler's
 * answer instead and shows no box.
 */
#include "twitter/oauth_pin_input.h"

#include <QInputDialog>

namespace twitter::pininput {
namespace {

// A function-local static, so the handler lasts for the whole program and starts empty.
Handler& TestHandler() {
    static Handler handler;
    return handler;
}

} // namespace

std::optional<QString> AskPin(QWidget* parent) {
    if (TestHandler())
        return TestHandler()();
    bool ok = false;
    const QString pin =
        QInputDialog::getText(parent, QStringLiteral("PIN入力"), QStringLiteral("PINを入力してください"),
                              QLineEdit::Normal, QString(), &ok);
    // Cancel gives nothing, while OK on an empty field gives an empty string.
    if (!ok)
        return std::nullopt;
    return pin;
}

void SetHandlerForTests(Handler handler) {
    TestHandler() = std::move(handler);
}

} // namespace twitter::pininput
