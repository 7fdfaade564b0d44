#include "platform/quit_requested.h"
#include "widgets/message_box.h"
#include "widgets/show_modal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

using widgets::msgbox::Kind;

std::string& Logged() {
    static std::string text;
    return text;
}

void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    Logged() += text.toStdString() + '\n';
}

// Once the program is asked to quit, no box or dialog waits: its loop would hold the end, and no one
// is there to answer it. Whatever opens is recorded and closed at once, so that today's boxes show up
// as failures instead of hanging the test.
class BoxesAfterAQuit : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetQuitRequested(true);
        previousHandler = qInstallMessageHandler(KeepMessage);
        Logged().clear();
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        platform::SetQuitRequested(false);
    }

    // Runs `show` with a timer that closes a modal window, should one open; true when one did.
    template <typename Show> bool OpensAWindow(Show show) {
        bool opened = false;
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        closer.start(0);
        show();
        return opened;
    }

    QtMessageHandler previousHandler = nullptr;
};

TEST_F(BoxesAfterAQuit, AMessageGoesToTheErrorOutputAndAQuestionIsAnsweredNo) {
    const struct {
        Kind kind;
        const char* text;
        bool answer;
    } cases[] = {
        {Kind::Question, "keep the new key?", false},
        {Kind::Error, "the list could not be saved", true},
        {Kind::Information, "the update was finished", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        bool answer = !each.answer;
        EXPECT_FALSE(OpensAWindow([&] {
            answer = widgets::msgbox::Show(
                nullptr, {each.kind, QStringLiteral("Quorvel"), QString::fromLatin1(each.text)});
        }));
        EXPECT_EQ(answer, each.answer);
        EXPECT_NE(Logged().find(std::string("Quorvel: ") + each.text), std::string::npos) << Logged();
    }
}

TEST_F(BoxesAfterAQuit, ADialogIsNotOpenedAndAnswersRejected) {
    QDialog dialog;
    int result = QDialog::Accepted;
    EXPECT_FALSE(OpensAWindow([&] { result = widgets::ShowModal(dialog); }));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
