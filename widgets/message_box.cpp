#include "widgets/message_box.h"

#include "platform/quit_requested.h"
#include "widgets/show_modal.h"

#include <QMessageBox>

#include <utility>

namespace widgets::msgbox {
namespace {

Handler& TestHandler() {
    static Handler handler;
    return handler;
}

std::function<void(const Message&)>& UnattendedSink() {
    static std::function<void(const Message&)> sink;
    return sink;
}

QMessageBox::Icon IconOf(Kind kind) {
    switch (kind) {
    case Kind::Warning:
        return QMessageBox::Warning;
    case Kind::Error:
        return QMessageBox::Critical;
    case Kind::Question:
    case Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

bool Show(QWidget* parent, const Message& message) {
    if (UnattendedSink() && !OwnDialogWaiting()) {
        UnattendedSink()(message);
        return message.kind != Kind::Question;
    }
    if (TestHandler())
        return TestHandler()(message);
    // The program is ending on a request from outside: no one waits for a box, and a box's own loop
    // would hold the end. The message goes to the error output, and a question is answered no.
    if (platform::QuitRequested()) {
        qWarning("%s: %s", qUtf8Printable(message.title), qUtf8Printable(message.text));
        return message.kind != Kind::Question;
    }
    QMessageBox box(IconOf(message.kind), message.title, message.text, QMessageBox::NoButton, parent);
    if (message.kind == Kind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Only a pressed Yes says yes: a box that a quitting program ends at once answers no.
    const int answer = box.exec();
    return message.kind != Kind::Question || answer == QMessageBox::Yes;
}

void Tell(QWidget& window, const QString& text) {
    Show(&window, {Kind::Information, window.windowTitle(), text});
}

UnattendedScope::UnattendedScope(std::function<void(const Message&)> sink)
    : previous(std::exchange(UnattendedSink(), std::move(sink))) {}

UnattendedScope::~UnattendedScope() {
    UnattendedSink() = std::move(previous);
}

void SetHandlerForTests(Handler handler) {
    TestHandler() = std::move(handler);
}

} // namespace widgets::msgbox
