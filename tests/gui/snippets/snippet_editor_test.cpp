/*
 * Exercises the snippet editor's tag buttons and its pickers for font size, colour, link and
 * image. EditMemo loads text and a selection into the memo, and the fixture reads back the text,
 * selection and caret. Pickers are driven from WhenShown callbacks that fill them in and close
 * them while the editor waits on them. The tests then check the inserted markup and what each
 * picker shows the next time it opens. The last tests cover the checks made by the OK button and
 * the preview page written to preview/index.html, which is opened through the fixture's recorded
 * opener.
 */
#include "tests/gui/snippets/snippet_fixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "textutil/controls/cbeditex.h"
#include "widgets/up_down_buttons.h"

namespace {

using SnippetEditor = SnippetFixture;

TEST_F(SnippetEditor, WrapKeepsTheSelectionBetweenTheTags) {
    StartForms();
    // Selection 4 to 9 is "hello". Each wrap keeps exactly that text selected, so the second
    // button nests inside the first.
    EditMemo(QStringLiteral("say hello now"), 4, 9);
    editor->bStrong->click();
    EXPECT_EQ(MemoText(), QStringLiteral("say <strong>hello</strong> now"));
    EXPECT_EQ(Selected(), QStringLiteral("hello"));
    editor->bEm->click();
    EXPECT_EQ(MemoText(), QStringLiteral("say <strong><b>hello</b></strong> now"));
    EXPECT_EQ(Selected(), QStringLiteral("hello"));
}

TEST_F(SnippetEditor, ButtonsThatNeedASelectionDoNothingWithout) {
    StartForms();
    // With only a caret at 1, these four buttons have no effect.
    EditMemo(QStringLiteral("abc"), 1, 1);
    for (QPushButton* button : {editor->bStrong, editor->bEm, editor->bU, editor->bMarker})
        button->click();
    EXPECT_EQ(MemoText(), QStringLiteral("abc"));
}

TEST_F(SnippetEditor, ButtonsWithoutSelectionLeaveTheCaretBetweenTheTags) {
    StartForms();
    EditMemo(QStringLiteral("ab"), 1, 1);
    // With no selection the tags go in at the caret, and the caret ends between them: after "a<s>"
    // it sits at 1 + 3 = 4, which is where the next button inserts.
    editor->bS->click();
    EXPECT_EQ(MemoText(), QStringLiteral("a<s></s>b"));
    EXPECT_EQ(Caret(), 4);
    editor->bCenter->click();
    EXPECT_EQ(MemoText(), QStringLiteral("a<s><div align=\"center\"></div></s>b"));
    // With the caret at 0, the heading pair goes in at the very start.
    Select(0, 0);
    editor->bH4->click();
    EXPECT_EQ(MemoText().left(9), QStringLiteral("<h4></h4>"));
}

TEST_F(SnippetEditor, TagButtonsActOnlyOnTheMemo) {
    StartForms();
    EditMemo(QStringLiteral("abc"), 0, 3);
    // With focus in the title box, tag buttons change neither the memo, though it has a selection,
    // nor the title.
    editor->eTitle->setFocus(Qt::OtherFocusReason);
    editor->bS->click();
    editor->bStrong->click();
    EXPECT_EQ(MemoText(), QStringLiteral("abc"));
    EXPECT_TRUE(editor->eTitle->text().isEmpty());
}

TEST_F(SnippetEditor, FontSizeOpensAtTheLastChoice) {
    StartForms();
    // Index 5 gives x-large. The picker opens at index 5 the next time, and cancelling it leaves
    // flgOK false and the memo unchanged.
    EXPECT_EQ(fontSize->cboFontSize->currentText(), QStringLiteral("標準"));
    EditMemo(QStringLiteral("big"), 0, 3);
    WhenShown(fontSize.get(), [this] {
        fontSize->cboFontSize->setCurrentIndex(5);
        fontSize->bOK->click();
    });
    editor->bFonSize->click();
    EXPECT_EQ(MemoText(), QStringLiteral("<span style=\"font-size: x-large;\">big</span>"));

    int shownAt = -1;
    WhenShown(fontSize.get(), [&] {
        shownAt = fontSize->cboFontSize->currentIndex();
        fontSize->bCancel->click();
    });
    editor->bFonSize->click();
    EXPECT_EQ(shownAt, 5);
    EXPECT_FALSE(fontSize->flgOK);
    EXPECT_EQ(MemoText(), QStringLiteral("<span style=\"font-size: x-large;\">big</span>"));
}

TEST_F(SnippetEditor, FontSizeWithoutSelectionOpensNoPicker) {
    StartForms();
    // Only a caret, no selection: the picker never shows and the memo stays the same.
    EditMemo(QStringLiteral("big"), 1, 1);
    bool shown = false;
    WhenShown(fontSize.get(), [&] {
        shown = true;
        fontSize->bOK->click();
    });
    editor->bFonSize->click();
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(MemoText(), QStringLiteral("big"));
}

TEST_F(SnippetEditor, ColourWrapsInUpperCaseHexAndIsRemembered) {
    StartForms();
    EditMemo(QStringLiteral("red"), 0, 3);
    WhenShown(editor->ColorDialog1(), [this] {
        // The components 0x0a and 0x1f are written in upper case as 0A and 1F. The dialog opens
        // next time on that colour, and rejecting it changes nothing.
        editor->ColorDialog1()->setCurrentColor(QColor(0xC0, 0x0a, 0x1f));
        editor->ColorDialog1()->accept();
    });
    editor->bFontColor->click();
    EXPECT_EQ(MemoText(), QStringLiteral("<span style=\"color: #C00A1F;\">red</span>"));

    QColor shownWith;
    WhenShown(editor->ColorDialog1(), [&] {
        shownWith = editor->ColorDialog1()->currentColor();
        editor->ColorDialog1()->reject();
    });
    editor->bFontColor->click();
    EXPECT_EQ(shownWith, QColor(0xC0, 0x0a, 0x1f));
    EXPECT_EQ(MemoText(), QStringLiteral("<span style=\"color: #C00A1F;\">red</span>"));
}

TEST_F(SnippetEditor, LinkInNewWindowWithTheAddressEscaped) {
    StartForms();
    EditMemo(QStringLiteral("go"), 0, 2);
    link->eURL->setText(QStringLiteral("left over"));
    QString shownWith;
    WhenShown(link.get(), [&] {
        shownWith = link->eURL->text();
        link->eURL->setText(QStringLiteral("http://a.jp/?q=\"x\"&r=<1>"));
        link->chkBetuWin->setChecked(true);
        link->bOK->click();
    });
    editor->bLink->click();
    EXPECT_EQ(shownWith, QStringLiteral("http://"));
    EXPECT_EQ(
        MemoText(),
        QStringLiteral("<a href=\"http://a.jp/?q=&quot;x&quot;&amp;r=&lt;1>\" target=\"_blank\">go</a>"));
    EXPECT_EQ(Selected(), QStringLiteral("go"));
}

TEST_F(SnippetEditor, LinkAddressLengthDecides) {
    StartForms();
    struct Case {
        QString address;
        bool taken;
    };
    const Case cases[] = {{QStringLiteral("http://"), false},
                          {QStringLiteral("http://ab"), false},
                          {QStringLiteral("http://abc"), true}};
    for (const Case& c : cases) {
        EditMemo(QStringLiteral("go"), 0, 2);
        WhenShown(link.get(), [&] {
            link->eURL->setText(c.address);
            link->chkBetuWin->setChecked(false);
            link->bOK->click();
        });
        editor->bLink->click();
        EXPECT_EQ(MemoText().startsWith(QStringLiteral("<a href=")), c.taken) << c.address.toStdString();
    }
}

TEST_F(SnippetEditor, ClosingTheLinkPickerAnyWayButOkIsCancel) {
    StartForms();
    // The title-bar close, the Cancel button and reject() each set flgCancel and leave the memo
    // unchanged, even with an address filled in.
    const std::function<void()> closings[] = {
        [this] { link->close(); },                                      // title-bar button
        [this] { link->bCancel->click(); }, [this] { link->reject(); }, // Escape
    };
    for (const auto& closing : closings) {
        EditMemo(QStringLiteral("go"), 0, 2);
        WhenShown(link.get(), [&] {
            link->eURL->setText(QStringLiteral("http://example.localhost/"));
            closing();
        });
        editor->bLink->click();
        EXPECT_TRUE(link->flgCancel);
        EXPECT_EQ(MemoText(), QStringLiteral("go"));
    }
}

TEST_F(SnippetEditor, ImageAtTheStartGetsNoLeadingBreak) {
    StartForms();
    EditMemo(QStringLiteral("text"), 0, 0);
    WhenShown(image.get(), [this] {
        // The address is trimmed of its blanks. At the very start no newline goes before the
        // paragraph, and the caret stays at 0.
        image->ePicURL->setText(QStringLiteral("  http://i.jp/a.png "));
        image->bOK->click();
    });
    editor->bImgURL->click();
    EXPECT_EQ(MemoText(),
              QStringLiteral("<p style=\"text-align:left\"><img src=\"http://i.jp/a.png\" /></p>text"));
    EXPECT_EQ(Caret(), 0);
}

TEST_F(SnippetEditor, ImageElsewhereGoesOnANewLineAfterTheCaret) {
    StartForms();
    // At caret 1 a newline goes before the paragraph, which is inserted after the caret and leaves
    // it at 1. rdo2 adds width and height, index 1 of cboPicMode1 centres the paragraph, and the
    // alt text is escaped.
    EditMemo(QStringLiteral("ab"), 1, 1);
    WhenShown(image.get(), [this] {
        image->ePicURL->setText(QStringLiteral("http://i.jp/b.png"));
        image->eALT->setText(QStringLiteral("\"quoted\""));
        image->rdo2->setChecked(true);
        image->eWidth->setText(QStringLiteral("320"));
        image->eHeight->setText(QStringLiteral("24"));
        image->cboPicMode1->setCurrentIndex(1);
        image->bOK->click();
    });
    editor->bImgURL->click();
    EXPECT_EQ(MemoText(), QStringLiteral("a\n<p style=\"text-align:center\"><img src=\"http://i.jp/b.png\" "
                                         "width=\"320\" height=\"24\" alt=\"&quot;quoted&quot;\" /></p>b"));
    EXPECT_EQ(Caret(), 1);

    // The picker opens with what it was left with.
    EXPECT_EQ(image->ePicURL->text(), QStringLiteral("http://i.jp/b.png"));
    EXPECT_TRUE(image->rdo2->isChecked());
    EXPECT_EQ(image->eWidth->text(), QStringLiteral("320"));
    EXPECT_EQ(image->cboPicMode1->currentText(), QStringLiteral("中央寄せ"));
}

TEST_F(SnippetEditor, ImageSizeBoxesTakeDigitsOnlyWalkOnEnterAndStepByTheirArrows) {
    StartForms();
    image->show();
    const std::pair<TCBEditEx*, TUpDownButtons*> boxes[] = {{image->eWidth, image->udWidth},
                                                            {image->eHeight, image->udHeight}};
    // Each box drops non-digits as they are typed, stops at 999 going up and at 1 going down, and
    // after being cleared steps on from the number it showed last, so 1 becomes 2.
    for (const auto& [box, arrows] : boxes) {
        EXPECT_TRUE(box->numOnly()) << box->objectName().toStdString();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1a 2"));
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        box->setText(QStringLiteral("998"));
        arrows->up->click();
        arrows->up->click();
        EXPECT_EQ(box->text(), QStringLiteral("999"));
        box->setText(QStringLiteral("2"));
        arrows->down->click();
        arrows->down->click();
        EXPECT_EQ(box->text(), QStringLiteral("1"));
        // A box left empty steps on from the number it showed last.
        box->clear();
        arrows->up->click();
        EXPECT_EQ(box->text(), QStringLiteral("2"));
    }
    // Return in the width box moves focus on to the height box.
    image->eWidth->setFocus();
    QTest::keyClick(image->eWidth, Qt::Key_Return);
    EXPECT_EQ(image->focusWidget(), image->eHeight);
}

TEST_F(SnippetEditor, ImageNeedsNoSelectionAndAUsableAddress) {
    StartForms();
    // The values a fresh picker starts with.
    EXPECT_EQ(image->ePicURL->text(), QStringLiteral("http://"));
    EXPECT_TRUE(image->rdo1->isChecked());
    EXPECT_EQ(image->eHeight->text(), QStringLiteral("100"));
    EXPECT_EQ(image->cboPicMode1->currentText(), QStringLiteral("左寄せ"));

    // With a selection present, the button does nothing.
    EditMemo(QStringLiteral("ab"), 0, 1);
    editor->bImgURL->click();
    EXPECT_EQ(MemoText(), QStringLiteral("ab"));

    Select(2, 2);
    bool stayedOpen = false;
    WhenShown(image.get(), [&] {
        // An ftp address is refused with a message, and the picker stays open until it is
        // cancelled.
        image->ePicURL->setText(QStringLiteral("ftp://i.jp/a.png"));
        image->bOK->click();
        stayedOpen = image->isVisible();
        image->bCancel->click();
    });
    editor->bImgURL->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, QStringList{QStringLiteral("画像URLを入力を入力して下さい.")});
    EXPECT_EQ(MemoText(), QStringLiteral("ab"));
}

TEST_F(SnippetEditor, OkNeedsANameAndData) {
    StartForms();
    // A title of full-width and normal blanks counts as empty, and so does data made only of
    // blanks. Each OK shows its own message, the editor stays open, and nothing is listed or
    // written to freelist.dat.
    editor->intMode = 1;
    editor->show();
    editor->eTitle->setText(QStringLiteral(" 　"));
    editor->memFree->setPlainText(QStringLiteral("x"));
    editor->bOK->click();
    editor->eTitle->setText(QStringLiteral("name"));
    editor->memFree->setPlainText(QStringLiteral("　 "));
    editor->bOK->click();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("識別名称を入力してください."),
                                     QStringLiteral("フリースペース用データを入力してください.")}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(list->LvItiran->topLevelItemCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(Etc("freelist.dat")));
}

TEST_F(SnippetEditor, PreviewWritesThePageAndOpensIt) {
    StartForms();
    // The page is the fixed frame with CRLF endings, and memo newlines become "<br />" with no
    // line break after them. It is opened once as a local file URL, and the button is usable
    // again.
    editor->memFree->setPlainText(QStringLiteral("<b>日本</b>\nline2\n"));
    editor->bPrev->click();
    const auto page = program.path() / "preview" / "index.html";
    EXPECT_EQ(ReadAll(page),
              "<html>\r\n<head>\r\n</head>\r\n<body>\r\n<b>\x93\xFA\x96\x7B</b><br />line2<br />"
              "</body>\r\n</html>\r\n");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QString::fromStdString(page.string())));
    EXPECT_TRUE(editor->bPrev->isEnabled());
}

TEST_F(SnippetEditor, PreviewOfAnEmptyMemoIsTheFrame) {
    StartForms();
    // An empty memo still writes the bare frame.
    editor->bPrev->click();
    EXPECT_EQ(ReadAll(program.path() / "preview" / "index.html"),
              "<html>\r\n<head>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");
}

TEST_F(SnippetEditor, PreviewThatCannotBeWrittenIsReportedAndNotOpened) {
    StartForms();
    // A file in place of the preview folder makes the write fail: one message names the page, and
    // nothing is opened.
    std::filesystem::remove_all(program.path() / "preview");
    WriteAll(program.path() / "preview", "not a folder");
    editor->memFree->setPlainText(QStringLiteral("x"));
    editor->bPrev->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(),
              QStringLiteral("ファイルを保存できませんでした: ") +
                  QString::fromStdString((program.path() / "preview" / "index.html").string()));
    EXPECT_TRUE(editor->bPrev->isEnabled());
}

TEST_F(SnippetEditor, HiddenLineBreakButton) {
    StartForms();
    editor->show();
    // The line-break button exists but stays hidden, while the other tag buttons are shown.
    EXPECT_FALSE(editor->bbBR->isVisible());
    EXPECT_TRUE(editor->bStrong->isVisible());
    EXPECT_EQ(editor->bLink->text(), QStringLiteral("URL"));
    EXPECT_EQ(editor->bCenter->text(), QStringLiteral("ｾﾝﾀﾘﾝｸﾞ"));
}

} // namespace
