/*
 * Tests of the free-space list dialog and its editor, driven through their real buttons, checking
 * both the list view and the exact bytes of freelist.dat. Each test seeds the file with WriteEtc
 * before StartForms, because the list reads the file when it is created. Dialogs run modal loops,
 * so actions queued with WhenShown run inside those loops before the click that opened them
 * returns. Messages the program shows collect in messages, and the file is written on close, on
 * delete and after the editor's OK.
 */
#include "tests/gui/snippets/snippet_fixture.h"

#include "accounts/account_lists.h"
#include "platform/data_file.h"
#include "platform/random_source.h"
#include "snippets/snippet_draw.h"
#include "snippets/snippet_list_file.h"
#include "snippets/snippet_list_view.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <cerrno>

#include "textutil/controls/cbeditex.h"

namespace {

using SnippetList = SnippetFixture;

// name "上", data "<b>a</b>" and "say ""x""": Shift-JIS bytes as the file holds them.
const std::string kThreeRows = "\"one\",\"a\\nb\\n\"\r\n"
                               "\"\x8F\xE3\",\"<b>a</b>\\n\"\r\n"
                               "\"q, \"\"x\"\"\",\"<img alt=\"\"\"\" />\\n\"\r\n";

// Clears first so that only the given rows end up selected; every index must exist, since
// topLevelItem gives null for a row past the end.
void SelectRows(QTreeWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Row 2 shows that a doubled quote inside a quoted field reads as one quote and that its comma
// stays in the field; the data column keeps the file's escaped break as a backslash and "n", not
// as a line break.
TEST_F(SnippetList, LoadsTheFileAtCreation) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    ASSERT_EQ(list->LvItiran->topLevelItemCount(), 3);
    EXPECT_EQ(list->LvItiran->headerItem()->text(0), QStringLiteral("識別名称"));
    EXPECT_EQ(list->LvItiran->headerItem()->text(1), QStringLiteral("フリースペース用データ"));
    EXPECT_EQ(list->LvItiran->topLevelItem(1)->text(0), QStringLiteral("上"));
    EXPECT_EQ(list->LvItiran->topLevelItem(2)->text(0), QStringLiteral("q, \"x\""));
    EXPECT_EQ(list->LvItiran->topLevelItem(2)->text(1), QStringLiteral("<img alt=\"\" />\\n"));
    EXPECT_EQ(list->LvItiran->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The file is removed after loading, so matching kThreeRows afterwards proves that closing rewrote
// it from the list byte for byte, Shift-JIS name and CRLF endings included.
TEST_F(SnippetList, ClosingWritesTheSameFileBack) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    std::filesystem::remove(Etc("freelist.dat"));
    list->show();
    list->bCancel->click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(ReadAll(Etc("freelist.dat")), kThreeRows);
}

// Rows 0, 1 and 3 of four are deleted, leaving only the quoted row; the file is read without
// closing the list, so the delete itself must have saved.
TEST_F(SnippetList, DeleteRemovesEverySelectedRowAndSavesAtOnce) {
    WriteEtc("freelist.dat", kThreeRows + "\"four\",\"4\\n\"\r\n");
    StartForms();
    SelectRows(list->LvItiran, {0, 1, 3});
    list->bDel->click();
    ASSERT_EQ(list->LvItiran->topLevelItemCount(), 1);
    EXPECT_EQ(ReadAll(Etc("freelist.dat")), "\"q, \"\"x\"\"\",\"<img alt=\"\"\"\" />\\n\"\r\n");
}

// The editor opens modally inside the add click and the image picker opens modally inside the
// editor's image click, so the WhenShown calls nest to run in the innermost loop. Select(0, 3)
// covers "big" for the strong button, and the caret is then put at the end so that the image tag
// follows the text.
TEST_F(SnippetList, AddWithTheTagButtonsThenChooseIntoTheMemo) {
    StartForms();
    form->show();
    list->show();
    WhenShown(editor.get(), [this] {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("フリースペース新規追加"));
        EXPECT_EQ(editor->intMode, 1);
        EXPECT_EQ(editor->focusWidget(), editor->eTitle);
        editor->eTitle->setText(QStringLiteral(" 見出し \t"));
        editor->memFree->setFocus(Qt::OtherFocusReason);
        editor->memFree->setPlainText(QStringLiteral("big news\n"));
        Select(0, 3);
        editor->bStrong->click();
        Select(editor->memFree->toPlainText().size(), editor->memFree->toPlainText().size());
        WhenShown(image.get(), [this] {
            image->ePicURL->setText(QStringLiteral("http://img.localhost/a.png"));
            image->eALT->setText(QStringLiteral("a \"b\""));
            image->bOK->click();
        });
        editor->bImgURL->click();
        editor->bOK->click();
    });
    list->bBAdd->click();

    ASSERT_EQ(list->LvItiran->topLevelItemCount(), 1);
    // In the row the memo's line breaks are stored as backslash and "n", quotes in the alt text
    // become &quot;, and the saved data ends with one more escaped break.
    const std::string data = "<strong>big</strong> news\\n\\n<p style=\"text-align:left\">"
                             "<img src=\"http://img.localhost/a.png\" alt=\"a &quot;b&quot;\" /></p>\\n";
    EXPECT_EQ(snippets::FreeSpaceRowOf(list->LvItiran->topLevelItem(0)),
              (snippets::FreeSpaceRow{"\x8C\xA9\x8F\x6F\x82\xB5", data}));
    // In the file every quote inside a field is doubled, and the row's name is written as the same
    // bytes the list item holds.
    EXPECT_EQ(ReadAll(Etc("freelist.dat")),
              "\"\x8C\xA9\x8F\x6F\x82\xB5\",\"" +
                  std::string("<strong>big</strong> news\\n\\n<p style=\"\"text-align:"
                              "left\"\"><img src=\"\"http://img.localhost/a.png\"\" "
                              "alt=\"\"a &quot;b&quot;\"\" /></p>\\n") +
                  "\"\r\n");

    // The memo's "old" text is replaced by the chosen data rather than added to, and the stored
    // escaped breaks become real line breaks again.
    form->memFree1->setPlainText(QStringLiteral("old"));
    bSansyoClick(form->memFree1, [] {});
    SelectRows(list->LvItiran, {0});
    list->bOK->click();
    EXPECT_EQ(form->memFree1->toPlainText(),
              QStringLiteral("<strong>big</strong> news\n\n<p style=\"text-align:left\"><img "
                             "src=\"http://img.localhost/a.png\" alt=\"a &quot;b&quot;\" /></p>\n"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

// Editing puts intMode at 2 where adding puts it at 1; the editor shows row 1's stored
// "<b>a</b>\n" with a real line break, and the new "x\ny" is saved with a trailing escaped break,
// giving "x\ny\n" in escaped form.
TEST_F(SnippetList, EditChangesTheRowAtTheItemIndex) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    SelectRows(list->LvItiran, {1});
    QString shownTitle, shownName, shownData;
    WhenShown(editor.get(), [&] {
        shownTitle = editor->windowTitle();
        shownName = editor->eTitle->text();
        shownData = editor->memFree->toPlainText();
        editor->memFree->setPlainText(QStringLiteral("x\ny"));
        editor->bOK->click();
    });
    list->bBEdit->click();
    EXPECT_EQ(shownTitle, QStringLiteral("フリースペース修正"));
    EXPECT_EQ(shownName, QStringLiteral("上"));
    EXPECT_EQ(shownData, QStringLiteral("<b>a</b>\n"));
    EXPECT_EQ(editor->intMode, 2);
    EXPECT_EQ(snippets::LoadFreeList(Etc("freelist.dat")),
              (std::vector<snippets::FreeSpaceRow>{
                  {"one", "a\\nb\\n"}, {"\x8F\xE3", "x\\ny\\n"}, {"q, \"x\"", "<img alt=\"\" />\\n"}}));
}

// The list's file is Shift-JIS: what it cannot hold becomes "?", and the editor's OK says in which fields.
TEST_F(SnippetList, CharactersTheListCannotHoldAreToldByField) {
    // The euro sign in the name becomes one "?" and the data's two characters become two, one for
    // each character: the emoji is one character even though it takes two UTF-16 units.
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    SelectRows(list->LvItiran, {1});
    WhenShown(editor.get(), [&] {
        editor->eTitle->setText(QStringLiteral("上€"));
        editor->memFree->setPlainText(QStringLiteral("<p>😀✓</p>"));
        editor->bOK->click();
    });
    list->bBEdit->click();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Shift-JIS で表せない文字を「?」に置き換えて保存しました:\n識別名称 "
                                         "(€)\nフリースペース用データ (😀✓)")});
    EXPECT_EQ(snippets::LoadFreeList(Etc("freelist.dat"))[1],
              (snippets::FreeSpaceRow{"\x8F\xE3?", "<p>?\?</p>\\n"}));
}

// The list's file stores line breaks as a backslash and "n": those two characters typed in the data read
// back as a line break, and the editor's OK says so in the same box; a backslash that is the second byte
// of a character ("表") followed by "n" is no such pair, nor is one in the name.
TEST_F(SnippetList, ABackslashAndNInTheDataAreToldAsALineBreak) {
    // The notice about a backslash followed by "n", which names only the data field because only
    // that field is checked.
    const QString told = QStringLiteral(
        "「\\n」(バックスラッシュと n) はファイルの形式上改行を表すため、読み込み時に改行になります:\n"
        "フリースペース用データ");
    // Case one has the pair inside a script string; case two gets both notices, the replacement
    // first and then a blank line; case three has the pair in the name and a "表" before "n" in the
    // data, and gets neither notice.
    const struct {
        QString name;
        QString data;
        QStringList messages;
    } cases[] = {
        {QStringLiteral("js"), QStringLiteral("<script>alert(\"a\\nb\")</script>"), {told}},
        {QStringLiteral("both"),
         QStringLiteral("\\n€"),
         {QStringLiteral(
              "Shift-JIS で表せない文字を「?」に置き換えて保存しました:\nフリースペース用データ (€)\n\n") +
          told}},
        {QStringLiteral("a\\n"), QStringLiteral("表n\nソn"), {}},
    };
    StartForms();
    // One list serves all cases and messages are cleared each time; each OK adds a row whatever it
    // reported, so three cases leave three rows.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.data.toStdString());
        messages.clear();
        WhenShown(editor.get(), [&] {
            editor->eTitle->setText(each.name);
            editor->memFree->setPlainText(each.data);
            editor->bOK->click();
        });
        list->bBAdd->click();
        EXPECT_EQ(messages, each.messages);
    }
    EXPECT_EQ(list->LvItiran->topLevelItemCount(), 3);
}

// A list file an editor saved in UTF-8 is kept as it is: the list cannot be changed in this session (its
// add, edit and delete buttons are disabled and say why), choosing still works, and the file keeps its
// bytes through the list's close.
TEST_F(SnippetList, AListFileKeptUnwrittenCannotBeChanged) {
    // A name and data held as UTF-8 bytes; loading this file gives exactly one message, and none
    // of the later steps may add another.
    const std::string utf8 = "\"\xE6\x97\xA5\",\"<b>\xE8\xA8\x98</b>\\n\"\r\n";
    WriteEtc("freelist.dat", utf8);
    StartForms();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    bool shown = false;
    WhenShown(editor.get(), [&] {
        shown = true;
        editor->eTitle->setText(QStringLiteral("typed"));
        editor->memFree->setPlainText(QStringLiteral("typed"));
        editor->bOK->click();
    });
    // Each button is clicked and then checked; its tooltip starts with the file's full path and
    // the reason the list cannot be changed.
    for (QPushButton* button : {list->bBAdd, list->bBEdit, list->bDel}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().startsWith(QString::fromStdString(Etc("freelist.dat").string()) +
                                                 QStringLiteral(" を読み込めなかったため")))
            << button->toolTip().toStdString();
    }
    // Lets the editor's pending one-millisecond timer run, so an editor opened by any of the three
    // clicks would have set shown.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(list->bOK->isEnabled());
    list->bCancel->click();
    // Closing keeps the UTF-8 bytes as they were and shows nothing more.
    EXPECT_EQ(ReadAll(Etc("freelist.dat")), utf8);
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

// Without a selection the edit button opens no editor; processEvents gives the queued timer its
// chance to fire had one been shown.
TEST_F(SnippetList, EditWithNothingSelectedOpensNothing) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    bool shown = false;
    WhenShown(editor.get(), [&] {
        shown = true;
        editor->bCancel->click();
    });
    list->bBEdit->click();
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

// The memo changes, but Cancel leaves every byte of the file as it was.
TEST_F(SnippetList, CancelledEditorChangesNoRow) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    SelectRows(list->LvItiran, {0});
    WhenShown(editor.get(), [&] {
        editor->memFree->setPlainText(QStringLiteral("changed"));
        editor->bCancel->click();
    });
    list->bBEdit->click();
    EXPECT_EQ(ReadAll(Etc("freelist.dat")), kThreeRows);
}

// The main window's list button opens the list modally, so the choice is made from inside its
// loop; row 1's escaped break arrives in the memo as a real line break.
TEST_F(SnippetList, MainWindowListButtonChoosesIntoItsMemo) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    form->show();
    WhenShown(list.get(), [this] {
        SelectRows(list->LvItiran, {1});
        list->bOK->click();
    });
    form->bSansyo1->click();
    EXPECT_EQ(form->memFree1->toPlainText(), QStringLiteral("<b>a</b>\n"));
    EXPECT_FALSE(list->isVisible());
}

// Choosing with no row selected shows one message and leaves the list open.
TEST_F(SnippetList, ChooseWithoutSelectionSaysSo) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    list->show();
    list->bOK->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("選択されていません.")});
    EXPECT_TRUE(list->isVisible());
}

// With a checkbox focused rather than a memo, OK writes to no memo and leaves the list open.
TEST_F(SnippetList, ChooseWhenNoMemoHasTheFocusDoesNothing) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    form->show();
    form->chkFreeRdm1->setFocus(Qt::OtherFocusReason);
    list->show();
    SelectRows(list->LvItiran, {0});
    list->bOK->click();
    EXPECT_TRUE(form->memFree1->toPlainText().isEmpty());
    EXPECT_TRUE(list->isVisible());
}

// Only the second memo, which had the focus, receives row 0's "a\nb\n"; the first stays empty.
TEST_F(SnippetList, ChooseFillsTheSecondMemoWhenItHasTheFocus) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    form->show();
    bSansyoClick(form->memFree2, [] {});
    list->show();
    SelectRows(list->LvItiran, {0});
    list->bOK->click();
    EXPECT_EQ(form->memFree2->toPlainText(), QStringLiteral("a\nb\n"));
    EXPECT_TRUE(form->memFree1->toPlainText().isEmpty());
}

// Randomize does nothing, and Random records each range it is asked for and answers range - 1, the
// last index, so a draw is repeatable.
class FixedRandom final : public platform::RandomSource {
  public:
    void Randomize() override {}
    int Random(int range) override {
        ranges.push_back(range);
        return range - 1;
    }
    std::vector<int> ranges;
};

// Three rows ask Random for a range of 3, which answers 2 and so picks the quoted row; the draw
// also turns its stored escaped break into CRLF.
TEST_F(SnippetList, RandomDrawTakesFromTheListRows) {
    WriteEtc("freelist.dat", kThreeRows);
    StartForms();
    FixedRandom random;
    EXPECT_EQ(snippets::DrawFreeSpaceText(snippets::FreeSpaceRowsOf(list->LvItiran), random),
              "<img alt=\"\" />\r\n");
    EXPECT_EQ(random.ranges, std::vector<int>{3});
}

} // namespace

namespace {

// The read fails with EACCES, so the one message names the path with the system's text for access
// denied, and the list starts empty. A row added afterwards must not reach the disk: closing
// leaves kThreeRows untouched and shows no second message.
TEST_F(SnippetFixture, UnreadableListFileIsReportedOnceAndNeverWrittenOver) {
    WriteEtc("freelist.dat", kThreeRows);
    platform::ScopedReadFault fault(Etc("freelist.dat"), EACCES);
    StartForms();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("ファイルを読み込めませんでした:\n%1 (アクセスが拒否されました)\n"
                                          "これらのファイルは書き換えずにそのまま残します。")
                               .arg(QString::fromStdString(Etc("freelist.dat").string())));
    EXPECT_EQ(list->LvItiran->topLevelItemCount(), 0);
    snippets::AppendFreeSpaceRow(list->LvItiran, {"new", "x\\n"});
    list->show();
    list->bCancel->click();
    EXPECT_EQ(ReadAll(Etc("freelist.dat")), kThreeRows);
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

// With the etc folder removed the save on close cannot succeed, and its message gives the file's
// full path.
TEST_F(SnippetFixture, FailedListSaveNamesTheFullPath) {
    StartForms();
    std::filesystem::remove_all(program.path() / "etc");
    list->show();
    list->bCancel->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("ファイルを保存できませんでした: ") +
                                    QString::fromStdString(Etc("freelist.dat").string())});
}

} // namespace
