#include "widgets/message_box.h"

#include "widgets/show_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using widgets::msgbox::Kind;

struct QuestionEnd {
    const char* name;
    std::function<void(QMessageBox*)> end;
    bool answer;
};

class MessageBoxQuestion : public ::testing::TestWithParam<QuestionEnd> {};

// Only the Yes button says yes; a box that ends otherwise (the program quitting closes every open
// box's loop) answers no.
TEST_P(MessageBoxQuestion, AnswersYesOnlyForItsYesButton) {
    bool ended = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            GetParam().end(box);
            ended = true;
        }
    });
    const bool answer =
        widgets::msgbox::Show(nullptr, {Kind::Question, QStringLiteral("t"), QStringLiteral("q")});
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MessageBoxQuestion,
    ::testing::Values(
        QuestionEnd{"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        QuestionEnd{"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        QuestionEnd{"LoopEnded", [](QMessageBox* box) { box->done(-1); }, false}),
    [](const ::testing::TestParamInfo<QuestionEnd>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Boxes that would show are recorded in `shown`, messages that an unattended scope takes in `sunk`.
class MessageBoxUnattended : public ::testing::Test {
  protected:
    void SetUp() override {
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            shown << message.text;
            return true;
        });
    }
    void TearDown() override { widgets::msgbox::SetHandlerForTests({}); }

    widgets::msgbox::UnattendedScope Unattended() {
        return widgets::msgbox::UnattendedScope(
            [this](const widgets::msgbox::Message& message) { sunk << message.text; });
    }

    QStringList shown;
    QStringList sunk;
};

// While the unattended scope lives no box waits for a person: each message goes to the scope's sink
// and a question is answered No; a box while a dialog of the program that a person opened waits still
// shows; after the scope, boxes show again.
TEST_F(MessageBoxUnattended, MessagesGoToTheSinkInsteadOfABox) {
    {
        const auto unattended = Unattended();
        EXPECT_TRUE(
            widgets::msgbox::Show(nullptr, {Kind::Error, QStringLiteral("t"), QStringLiteral("saved?")}));
        EXPECT_FALSE(
            widgets::msgbox::Show(nullptr, {Kind::Question, QStringLiteral("t"), QStringLiteral("new?")}));

        QDialog dialog;
        bool answered = false;
        QTimer::singleShot(0, &dialog, [&] {
            answered = widgets::msgbox::Show(&dialog,
                                             {Kind::Question, QStringLiteral("t"), QStringLiteral("typed")});
            dialog.reject();
        });
        widgets::ShowModal(dialog);
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(sunk, (QStringList{QStringLiteral("saved?"), QStringLiteral("new?")}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("typed")});
    widgets::msgbox::Show(nullptr, {Kind::Information, QStringLiteral("t"), QStringLiteral("after")});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("typed"), QStringLiteral("after")}));
}

// A dialog that is up without waiting for anyone (opened with open(), as Qt WebEngine opens a page's
// colour picker) is modal but keeps the run going: it lets no box through the unattended scope.
TEST_F(MessageBoxUnattended, ADialogThatDoesNotWaitLetsNoBoxThrough) {
    {
        const auto unattended = Unattended();
        QWidget window;
        window.show();
        QDialog picker(&window);
        picker.open();
        ASSERT_EQ(QApplication::activeModalWidget(), &picker);
        EXPECT_FALSE(
            widgets::msgbox::Show(nullptr, {Kind::Question, QStringLiteral("t"), QStringLiteral("failed?")}));
        picker.reject();
    }
    EXPECT_EQ(sunk, QStringList{QStringLiteral("failed?")});
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
