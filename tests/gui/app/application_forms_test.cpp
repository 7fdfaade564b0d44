#include "tests/gui/main_fixture.h"

#include "accounts/blog_account_dialog.h"
#include "accounts/twitter_account_dialog.h"
#include "app/application_forms.h"
#include "killed_commit.h"
#include "mainwindow/update_notice_dialog.h"
#include "platform/data_file.h"
#include "platform/single_instance.h"
#include "run/html_mode_dialog.h"
#include "schedule/bulk_add_dialog.h"
#include "schedule/due_time_picker.h"
#include "schedule/schedule_window.h"
#include "snippets/font_size_picker.h"
#include "snippets/image_picker.h"
#include "snippets/link_picker.h"
#include "snippets/snippet_editor.h"
#include "snippets/snippet_list_dialog.h"
#include "sources/shortening_dialog.h"
#include "twitter/pin_browser_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>

namespace {

using ApplicationForms = MainWindowFixture;

TEST_F(ApplicationForms, FifteenFormsExistOnceWithTheirNames) {
    CreateAllForms();
    const std::pair<QWidget*, const char*> forms[] = {
        {frmMain, "frmMain"},           {frmSUB1, "frmSUB1"},           {frmSub2, "frmSub2"},
        {frmSub3, "frmSub3"},           {frmSub4, "frmSub4"},           {frmSub5, "frmSub5"},
        {frmDateTime, "frmDateTime"},   {frmSub6, "frmSub6"},           {frmSub7, "frmSub7"},
        {frmUpdateDLg, "frmUpdateDLg"}, {frmHTML, "frmHTML"},           {frmSub12, "frmSub12"},
        {frmFontSize, "frmFontSize"},   {frmLinkInput, "frmLinkInput"}, {frmSub13, "frmSub13"},
    };
    for (const auto& [form, name] : forms) {
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->objectName(), QString::fromLatin1(name));
        EXPECT_FALSE(form->isVisible()) << name;
    }
    EXPECT_EQ(frmSUB1->windowTitle(), QStringLiteral("アカウント"));
    EXPECT_EQ(frmHTML->windowTitle(), QStringLiteral("HTMLタグ表示"));
    DestroyAllForms();
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(frmSub13, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Etc("config.ini")));
}

// Qt adds a display name, when one is set, to the title of every window and message box; each must
// show its own title alone.
TEST_F(ApplicationForms, StartAddsNoProgramNameToTheWindowTitles) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        platform::SingleInstance instance("EX_QuorvelTitleTest");
        ASSERT_EQ(StartApplication(instance), StartOutcome::Started);
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        EXPECT_EQ(frmMain->windowTitle(), QStringLiteral("クオーヴェル Movie"));
        DestroyAllForms();
    }
    unsetenv("QUORVEL_RUNTIME_DIR");
}

// The shortening window reads ".\data\category.lst" after the main window has reported its own files:
// the start names it once the windows exist, and it stays as it was.
TEST_F(ApplicationForms, FileALaterWindowCannotReadIsReportedAtStartAndKept) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    std::filesystem::create_directories(program.path() / "data");
    const std::filesystem::path categories = program.path() / "data" / "category.lst";
    WriteAll(categories, "");
    platform::ScopedReadFault fault(categories, EIO);
    {
        platform::SingleInstance instance("quorvel-start-test");
        ASSERT_EQ(StartApplication(instance), StartOutcome::Started);
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages[0],
                  QStringLiteral("ファイルを読み込めませんでした:\n%1 (入出力エラーが起きました)\n"
                                 "これらのファイルは書き換えずにそのまま残します。")
                      .arg(QString::fromStdString(categories.string())));
        DestroyAllForms();
    }
    unsetenv("QUORVEL_RUNTIME_DIR");
    EXPECT_EQ(ReadAll(categories), "");
    EXPECT_EQ(messages.size(), 1);
}

// An update killed after it replaced the program: the start puts the old program back before anything
// else, says so, and ends, since the program running is not the one now installed.
TEST_F(ApplicationForms, StartUndoesAnUpdateCutShortAndEndsForTheInstalledProgram) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    WriteAll(program.path() / "Quorvel", "program 274");
    ASSERT_TRUE(CommitKilledAfterStep(program.path(), {{"Quorvel", "program 275"}}, 3));
    ASSERT_EQ(ReadAll(program.path() / "Quorvel"), "program 275");
    {
        platform::SingleInstance instance("quorvel-start-test");
        EXPECT_EQ(StartApplication(instance), StartOutcome::EndedForTheInstalledProgram);
        EXPECT_EQ(messages, QStringList{QStringLiteral("前回の更新が途中で止まっていたため、更新前のファイルに戻しました。\n"
                                                       "いま動いているクオーヴェルはインストールされているものと違うため、"
                                                       "終了します。クオーヴェルをもう一度起動してください。")});
        EXPECT_EQ(frmMain, nullptr);
    }
    unsetenv("QUORVEL_RUNTIME_DIR");
    EXPECT_EQ(ReadAll(program.path() / "Quorvel"), "program 274");
}

// A working folder of the updater that cannot be used, with no journal in it, is no update cut
// short: the start says nothing of it and leaves it for the updater to name.
TEST_F(ApplicationForms, StartIsSilentAboutAnUnusableWorkingFolderWithoutAJournal) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    WriteAll(program.path() / ".update-work", "a file");
    {
        platform::SingleInstance instance("quorvel-start-test");
        ASSERT_EQ(StartApplication(instance), StartOutcome::Started);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        DestroyAllForms();
    }
    unsetenv("QUORVEL_RUNTIME_DIR");
    EXPECT_EQ(ReadAll(program.path() / ".update-work"), "a file");
}

TEST_F(ApplicationForms, UpdateNoticeShowsTheChangeNote) {
    TfrmUpdateDLg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョンアップされました。"));
    EXPECT_EQ(dialog.size(), QSize(497, 323));
    EXPECT_TRUE(dialog.memMsg->isReadOnly());
    EXPECT_EQ(dialog.memMsg->toPlainText(), QStringLiteral("FC2ブログ仕様変更の為、修正しました。"));
    dialog.show();
    dialog.bOK->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
