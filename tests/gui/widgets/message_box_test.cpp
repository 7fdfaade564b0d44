#include "widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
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
