#include "appdata/file_failures.h"

#include "widgets/message_box.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// While no one may be there to close a box (the automatic mode runs), what a save lost goes to the
// unattended sink; otherwise it is a box.
TEST(SaveRound, LostCharactersAreToldThroughTheSinkWhileUnattended) {
    QStringList shown;
    widgets::msgbox::SetHandlerForTests([&shown](const widgets::msgbox::Message& message) {
        shown << message.text;
        return true;
    });
    const QString told =
        QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:\nツイート文 (€)");
    appdata::SaveRound round;
    QStringList sunk;
    {
        const widgets::msgbox::UnattendedScope unattended(
            [&sunk](const widgets::msgbox::Message& message) { sunk << message.text; });
        EXPECT_EQ(round.Fields().Encode(QStringLiteral("€"), QStringLiteral("ツイート文")), "?");
        round.Report(nullptr, QStringLiteral("t"));
    }
    EXPECT_EQ(round.Fields().Encode(QStringLiteral("€"), QStringLiteral("ツイート文")), "?");
    round.Report(nullptr, QStringLiteral("t"));
    widgets::msgbox::SetHandlerForTests({});
    EXPECT_EQ(sunk, QStringList{told});
    EXPECT_EQ(shown, QStringList{told});
}

} // namespace
