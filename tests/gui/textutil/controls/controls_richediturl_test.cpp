/*
 * Tests TRichEditURL. FindWebAddresses returns the start and length of each address in a text. The
 * edit underlines each found address with an extra selection that follows its text. A left click
 * inside an address selects all of it and emits OnURLClick. With OpenLinks set, the click also
 * hands the https address to the platform URL opener and leaves the ftp one unopened; the test
 * replaces the opener to record what it gets.
 */
#include "textutil/controls/richediturl.h"

#include "platform/process_start.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

TEST(RichEditURL, FindsAddressesAsTheRichEditMarksThem) {
    struct Case {
        QString text;
        QList<WebAddressSpan> expected;
    };
    const Case cases[] = {
        {QStringLiteral("see http://a.localhost/x."), {{4, 20}}},
        {QStringLiteral("https://b.localhost/p?q=1&r=2 and ftp://c.localhost/f"), {{0, 29}, {34, 19}}},
        {QStringLiteral("日本http://c.localhost/日本語"), {{2, 19}}},
        {QStringLiteral("(http://d.localhost)"), {{1, 18}}},
        {QStringLiteral("www.e.localhost mailto:me@e.localhost"), {{0, 15}, {16, 21}}},
        {QStringLiteral("xhttp://f.localhost http:// www."), {}},
        {QStringLiteral("HTTP://G.LOCALHOST/"), {{0, 19}}},
        {QStringLiteral("<http://h.localhost/\"q\">"), {{1, 19}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindWebAddresses(c.text), c.expected) << c.text.toStdString();
}

namespace {

struct ShownEdit {
    TRichEditURL edit;
    ShownEdit(const QString& text) {
        edit.resize(480, 200);
        edit.setPlainText(text);
        edit.show();
    }
    // A point inside the character at the given position.
    QPoint PointAt(int position) {
        QTextCursor at(edit.document());
        at.setPosition(position);
        // The cursor rectangle sits at the character's left edge, so the 2-pixel shift puts the
        // click on the character itself rather than on the boundary.
        return edit.cursorRect(at).center() + QPoint(2, 0);
    }
};

} // namespace

TEST(RichEditURL, MarksAddressesAndSelectsTheWholeOneThatIsClicked) {
    ShownEdit shown(QStringLiteral("go to http://a.localhost/page now"));
    QSignalSpy clicks(&shown.edit, &TRichEditURL::OnURLClick);
    // The shown text holds one address, so exactly one underlined mark is expected.
    ASSERT_EQ(shown.edit.extraSelections().size(), 1);
    const QTextCursor mark = shown.edit.extraSelections()[0].cursor;
    EXPECT_EQ(mark.selectedText(), QStringLiteral("http://a.localhost/page"));
    EXPECT_TRUE(shown.edit.extraSelections()[0].format.fontUnderline());

    // "go to " is 6 characters, so the address spans 6 to 29 and position 12 falls inside it: the
    // whole address gets selected.
    QTest::mouseClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.PointAt(12));
    EXPECT_EQ(shown.edit.textCursor().selectedText(), QStringLiteral("http://a.localhost/page"));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("http://a.localhost/page"));

    // A left click on plain text and a right click on the address both leave the click count at
    // one.
    QTest::mouseClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.PointAt(1));
    QTest::mouseClick(shown.edit.viewport(), Qt::RightButton, {}, shown.PointAt(12));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(RichEditURL, MarksFollowTheText) {
    ShownEdit shown(QStringLiteral("plain"));
    EXPECT_TRUE(shown.edit.extraSelections().isEmpty());
    // Marks are rebuilt after append and after clear, not only when the text is set.
    shown.edit.append(QStringLiteral("http://b.localhost/ and www.b.localhost"));
    EXPECT_EQ(shown.edit.extraSelections().size(), 2);
    shown.edit.clear();
    EXPECT_TRUE(shown.edit.extraSelections().isEmpty());
}

TEST(RichEditURL, OpensOnlyWebAddressesAndOnlyWhenAsked) {
    QList<QUrl> opened;
    // The replacement opener records each URL instead of starting a browser and reports success.
    platform::SetUrlOpenerForTests([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    ShownEdit shown(QStringLiteral("https://c.localhost/a ftp://c.localhost/b"));
    // OpenLinks is not set yet, so a click on the https address opens nothing.
    QTest::mouseClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.PointAt(3));
    EXPECT_TRUE(opened.isEmpty());

    shown.edit.OpenLinks = true;
    QTest::mouseClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.PointAt(3));
    // The https address is 21 characters, so the ftp address spans 22 to 41. A click at 25 selects
    // it but does not open it.
    QTest::mouseClick(shown.edit.viewport(), Qt::LeftButton, {}, shown.PointAt(25));
    // The opener is reset before the ASSERT that could end the test early, so later tests get the
    // normal opener.
    platform::SetUrlOpenerForTests({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://c.localhost/a")));
    EXPECT_EQ(shown.edit.textCursor().selectedText(), QStringLiteral("ftp://c.localhost/b"));
}
