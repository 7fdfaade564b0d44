/*
 * Tests the HTML dialog by showing it through Post_HTML and acting on its widgets while it is up.
 * The size radio buttons fill the body template's ###W### and ###H### placeholders. The chosen
 * size carries over to the next showing, but the typed address does not. The copy button puts the
 * memo on the clipboard.
 */
#include "run/html_mode_dialog.h"
#include "textutil/controls/cbeditex.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The tests read this template's filled form: 480x385 on first use, and 300x240 after the second
// size button.
const std::string kBody = "<p>###W###x###H###</p>";

// Shows the dialog through Post_HTML and runs the action while it is shown; the typed address back.
std::string PostWhileShown(TfrmHTML& dialog, const std::string& title, const std::function<void()>& action) {
    // A zero-delay timer can only fire once Post_HTML has the event loop running, so the action
    // sees the dialog shown; clicking close then lets Post_HTML return.
    QTimer::singleShot(0, &dialog, [&] {
        action();
        dialog.bClose->click();
    });
    // Seeded so a test can tell that Post_HTML wrote the address back.
    std::string url = "left over";
    dialog.Post_HTML(title, kBody, url);
    return url;
}

TEST(RunHtmlForm, FirstUseShowsTheLargeSizeAndTheAddressBoxStartsWithHttp) {
    TfrmHTML dialog;
    QString shown;
    QString address;
    const std::string url = PostWhileShown(dialog, "title", [&] {
        shown = dialog.memHTML->toPlainText();
        address = dialog.eURL->text();
    });
    EXPECT_EQ(shown, QStringLiteral("<p>480x385</p>"));
    EXPECT_EQ(address, QStringLiteral("http://"));
    EXPECT_EQ(url, "http://");
    EXPECT_EQ(dialog.eTitle->text(), QStringLiteral("title"));
}

TEST(RunHtmlForm, CopyButtonShowsItsPictureWhenTheDialogIsShown) {
    TfrmHTML dialog;
    bool pictured = false;
    PostWhileShown(dialog, "t", [&] { pictured = !dialog.bCopy->icon().isNull(); });
    EXPECT_TRUE(pictured);
    EXPECT_EQ(dialog.bCopy->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(RunHtmlForm, SizeButtonsRebuildFromTheTemplateAndTheChoiceStays) {
    TfrmHTML dialog;
    PostWhileShown(dialog, "t", [&] {
        dialog.memHTML->setPlainText(QStringLiteral("edited"));
        dialog.rdoMvSize2->click();
        EXPECT_EQ(dialog.memHTML->toPlainText(), QStringLiteral("<p>300x240</p>"));
        dialog.eURL->setText(QStringLiteral("http://blog.localhost/1"));
    });
    QString next;
    const std::string url = PostWhileShown(dialog, "t", [&] { next = dialog.memHTML->toPlainText(); });
    EXPECT_EQ(next, QStringLiteral("<p>300x240</p>"));
    EXPECT_TRUE(dialog.rdoMvSize2->isChecked());
    EXPECT_EQ(url, "http://");
}

TEST(RunHtmlForm, CopyPutsTheWholeMemoOnTheClipboard) {
    TfrmHTML dialog;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    dialog.memHTML->setPlainText(QStringLiteral("<a>\nb</a>"));
    dialog.bCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<a>\nb</a>"));
    // An empty memo copies as empty text, which replaces the earlier clipboard content.
    dialog.memHTML->clear();
    dialog.bCopy->click();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

} // namespace
