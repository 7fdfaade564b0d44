/*
 * Tests of the main window's free-report search button, its news and headline handlers and the
 * checks of the shortening script's settings, against a fake HTTP server that plays the script.
 * FreeReportTest starts the window, connects the handlers and clears the server's log, so request
 * counts cover only what each test does. Click gives the one message a button press showed, and
 * ExpectOnlyScriptChecks asserts that every logged request was a health check. A final group tests
 * the category list of the TfrmSub7 dialog.
 */
#include "tests/gui/main_fixture.h"

#include "platform/net/http_client.h"
#include "sources/free_report_source.h"
#include "sources/news_source.h"
#include "sources/shorten_main.h"
#include "sources/shortening_dialog.h"
#include "tests/fakes/shorten_script_fake.h"
#include "tests/support/once_when.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using fakes::ShortenScriptFake;

// The text shown when a health check of the script fails; its lines are separated by \r alone.
const QString kScriptDown = QStringLiteral("サーバー上の短縮スクリプトは正常動作していません.\r"
                                           "①PHP設置URLの入力間違い.\r"
                                           "②PHP未対応のサーバーを使用.\r"
                                           "③PHPファイルが正常にアップロードされていない.\r"
                                           "等の原因が考えられます。");

// The main window with the news and free-report handlers connected, beside a fake shortening script.
class FreeReportTest : public MainWindowFixture {
  protected:
    // The request log is cleared after the handlers are connected, so later counts start from
    // zero.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Start();
        ConnectNewsAndFreeReport(SourcesViewOf(*form));
        server.clearRequests();
    }

    // Clicks the free-report button and gives the one message it showed ("" for none).
    QString Click() {
        // Messages are cleared first, so an empty result means this click showed nothing.
        messages.clear();
        form->bEbKWD_MZ->click();
        EXPECT_LE(messages.size(), 1);
        return messages.isEmpty() ? QString() : messages.front();
    }

    // Checks that the count is exact and that each request went to the check mode of the script
    // under /tiny/.
    void ExpectOnlyScriptChecks(std::size_t count) {
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), count);
        for (const auto& request : requests)
            EXPECT_EQ(request.host + request.target, "shorten.localhost/tiny/?mode=check");
    }

    // Declared before fake, which is built from server: members are initialised in declaration
    // order.
    fakes::FakeServer server;
    ShortenScriptFake fake{server, "secret"};
};

// Validation runs in a fixed order: referrer ID, keyword, server name, script address, password,
// and only then a script check. Each failure switches to the page of the field and focuses it, and
// no request is sent until every input passes.
TEST_F(FreeReportTest, MessagesInOrderUntilTheInputsPass) {
    form->chkEbTanURL_MZ->setChecked(true);
    form->cboEb_MZ->addItem(QStringLiteral("old"));
    form->slEb_MZ.push_back("old");
    fake.setCheck(ShortenScriptFake::Check::NotRunning);

    // Full-width spaces mixed with an ordinary one still count as blank.
    form->eSyokaiID_MZ->setText(QStringLiteral("　 　"));
    EXPECT_EQ(Click(), QStringLiteral("紹介者IDを入力してください."));
    EXPECT_EQ(form->PageControl2->currentIndex(), 5);
    EXPECT_EQ(form->focusWidget(), form->eSyokaiID_MZ);

    form->eSyokaiID_MZ->setText(QStringLiteral("12345"));
    form->eEbKWD_MZ->setText(QStringLiteral("　"));
    form->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(Click(), QStringLiteral("無料レポート検索キーワードを入力してください."));
    EXPECT_EQ(form->PageControl2->currentIndex(), 5);
    EXPECT_EQ(form->focusWidget(), form->eEbKWD_MZ);

    form->eEbKWD_MZ->setText(QStringLiteral("副業"));
    EXPECT_EQ(Click(), QStringLiteral("サーバー名を入力してください"));
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->focusWidget(), form->eSvNM);

    form->eSvNM->setText(QStringLiteral("my server"));
    // An address with a leading space and an upper-case scheme is refused, while the one with
    // spaces and a tab around it is accepted.
    form->ePhpURL->setText(QString::fromStdString(" " + server.url(ShortenScriptFake::kHost, "/tiny/"))
                               .replace(QStringLiteral("http"), QStringLiteral("HTTP")));
    EXPECT_EQ(Click(), QStringLiteral("PHP設置URLを入力してください"));
    EXPECT_EQ(form->focusWidget(), form->ePhpURL);

    form->ePhpURL->setText(QString::fromStdString(" " + fake.folderAddress() + "\t"));
    form->ePhpPass->setText(QStringLiteral(" \t"));
    EXPECT_EQ(Click(), QStringLiteral("認証用パスワードを入力してください"));
    EXPECT_EQ(form->focusWidget(), form->ePhpPass);
    ExpectOnlyScriptChecks(0);

    form->ePhpPass->setText(QStringLiteral("secret"));
    form->PageControl1->setCurrentIndex(0);
    // Each failing click makes one check and shows the page with the script settings, and the old
    // keyword entry stays in the combo while checks fail.
    EXPECT_EQ(Click(), kScriptDown);
    EXPECT_EQ(Click(), ShortenScriptDownMessage());
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->cboEb_MZ->count(), 1);
    ExpectOnlyScriptChecks(2);

    // Once the script answers, the click empties both the combo and slEb_MZ and leaves the button
    // enabled.
    fake.setCheck(ShortenScriptFake::Check::Running);
    EXPECT_EQ(Click(), QString());
    EXPECT_EQ(form->cboEb_MZ->count(), 0);
    EXPECT_TRUE(form->slEb_MZ.empty());
    EXPECT_TRUE(form->bEbKWD_MZ->isEnabled());
    ExpectOnlyScriptChecks(3);
}

// With shortening unchecked, a complete form sends no request at all even though a script address
// is set.
TEST_F(FreeReportTest, WithoutShorteningNoRequestAtAll) {
    form->eSyokaiID_MZ->setText(QStringLiteral("12345"));
    form->eEbKWD_MZ->setText(QStringLiteral("report"));
    form->ePhpURL->setText(QString::fromStdString(fake.folderAddress()));
    EXPECT_EQ(Click(), QString());
    EXPECT_EQ(form->cboEb_MZ->count(), 0);
    ExpectOnlyScriptChecks(0);
}

TEST_F(FreeReportTest, MessagesAreShownInTheAutomaticModeToo) {
    form->chkAuto->setChecked(true);
    EXPECT_EQ(Click(), QStringLiteral("紹介者IDを入力してください."));
}

// Both entry steps answer false and leave the last post address, the progress label and the
// messages untouched without a request.
TEST_F(FreeReportTest, EntryStepsPostNothingAndAnswerFalse) {
    form->strLastPostURL = "http://blog.localhost/entry/1";
    form->PageControl2->setCurrentIndex(5);
    EXPECT_FALSE(Repoot_proc(SourcesViewOf(*form)));
    form->PageControl2->setCurrentIndex(0);
    EXPECT_FALSE(news_proc(SourcesViewOf(*form)));
    EXPECT_EQ(form->strLastPostURL, "http://blog.localhost/entry/1");
    EXPECT_TRUE(form->lblIng->text().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    ExpectOnlyScriptChecks(0);
}

// Without a genre the button leaves the headlines alone; with either genre it empties both the
// combo and its list, still without a request.
TEST_F(FreeReportTest, HeadlineButtonEmptiesTheHeadlinesOnlyWithAGenre) {
    form->cboHeadLine->addItem(QStringLiteral("old"));
    form->slHeadLine.push_back("old");
    form->bGetHead->click();
    EXPECT_EQ(form->cboHeadLine->count(), 1);

    for (const QString& genre : {QStringLiteral("トップページ : top"), QStringLiteral("経済 : economy")}) {
        form->cboNewsG->clear();
        form->cboNewsG->addItem(genre);
        form->cboNewsG->setCurrentIndex(0);
        form->cboHeadLine->addItem(QStringLiteral("old"));
        form->slHeadLine.push_back("old");
        form->bGetHead->click();
        EXPECT_EQ(form->cboHeadLine->count(), 0) << genre.toStdString();
        EXPECT_TRUE(form->slHeadLine.empty());
    }
    EXPECT_TRUE(server.requests().empty());
}

// A script that answers passes silently. An error answer that still contains running text fails
// with kScriptDown, shows page 2 and uses the runtime user agent; the two calls make one check
// each.
TEST_F(FreeReportTest, StartCheckOfTheScriptSettings) {
    form->eSvNM->setText(QStringLiteral("srv"));
    form->ePhpURL->setText(QString::fromStdString(fake.folderAddress()));
    form->ePhpPass->setText(QStringLiteral("secret"));
    EXPECT_TRUE(CheckShortenSettings(SourcesViewOf(*form)));
    EXPECT_TRUE(messages.isEmpty());

    fake.setCheck(ShortenScriptFake::Check::ErrorWithRunningText);
    form->eSvNM->setFocus();
    EXPECT_FALSE(CheckShortenSettings(SourcesViewOf(*form)));
    EXPECT_EQ(messages, QStringList{kScriptDown});
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
    EXPECT_EQ(form->IdHTTP1->settings().userAgent, platform::kUserAgentRuntime);
    ExpectOnlyScriptChecks(2);
}

// A failed shortening returns an empty string and tells of it only with chkAuto off; a working
// script returns the folder address followed by the code the script gave.
TEST_F(FreeReportTest, TinyUrlTellsItsFailureOnlyOutsideTheAutomaticMode) {
    fake.setCheck(ShortenScriptFake::Check::NotRunning);
    const std::string folder = fake.folderAddress();
    EXPECT_EQ(TinyURL(SourcesViewOf(*form), folder, "secret", "http://report.localhost/", "", ""), "");
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("選択されたサーバー上の短縮スクリプトは動作していません...")});

    messages.clear();
    form->chkAuto->setChecked(true);
    EXPECT_EQ(TinyURL(SourcesViewOf(*form), folder, "secret", "http://report.localhost/", "", ""), "");
    EXPECT_TRUE(messages.isEmpty());

    fake.setCheck(ShortenScriptFake::Check::Running);
    fake.setNextCode("r7");
    EXPECT_EQ(TinyURL(SourcesViewOf(*form), folder, "secret", "http://report.localhost/", "", ""),
              folder + "r7");
    EXPECT_TRUE(check_proc(SourcesViewOf(*form), folder));
}

// A script that does not answer its health check holds no window: the end button, clicked while the
// check waits, gives the request up and closes the window; the check then fails, and tells no fault of the script.
TEST_F(FreeReportTest, TheEndButtonGivesUpAScriptCheckThatWaits) {
    // Held keeps the check's answer back until release is called, so CheckShortenSettings blocks
    // while its own event loop runs.
    fake.setCheck(ShortenScriptFake::Check::Held);
    form->eSvNM->setText(QStringLiteral("srv"));
    form->ePhpURL->setText(QString::fromStdString(fake.folderAddress()));
    form->ePhpPass->setText(QStringLiteral("secret"));
    form->show();
    bool checkEnded = false;
    bool clickedWhileWaiting = false;
    // Fires once the check request has reached the server; checkEnded is set only after the call
    // returns, so a true clickedWhileWaiting proves the end button was clicked during the wait.
    OnceWhen(
        form.get(), [this] { return !server.requests().empty(); },
        [&] {
            clickedWhileWaiting = !checkEnded && form->isVisible();
            QTest::mouseClick(form->bEnd, Qt::LeftButton);
        });
    const bool passed = CheckShortenSettings(SourcesViewOf(*form));
    checkEnded = true;
    // Lets the held request go once the call has already given it up.
    server.release();

    EXPECT_TRUE(clickedWhileWaiting);
    EXPECT_FALSE(passed);
    EXPECT_FALSE(form->isVisible());
    ExpectOnlyScriptChecks(1);
    // The check was given up, not answered: no fault of the script is told.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The referrer ID box takes no tab focus and no input method, and typing "12a3" keeps only the
// digits "123".
TEST_F(FreeReportTest, HiddenPagesCarryTheirCaptionsAndTheReferrerIdTakesDigitsOnly) {
    EXPECT_EQ(form->bGetHead->text(), QStringLiteral("ヘッドライン抽出"));
    EXPECT_EQ(form->bEbKWD_MZ->text(), QStringLiteral("無料レポート検索"));
    EXPECT_EQ(form->chkEbTanURL_MZ->text(), QStringLiteral("紹介URLを短縮する"));
    EXPECT_EQ(form->PageControl2->tabText(0), QStringLiteral("ニュース検索"));
    EXPECT_FALSE(form->eSyokaiID_MZ->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form->eSyokaiID_MZ->testAttribute(Qt::WA_InputMethodEnabled));
    QTest::keyClicks(form->eSyokaiID_MZ, QStringLiteral("12a3"));
    EXPECT_EQ(form->eSyokaiID_MZ->text(), QStringLiteral("123"));
}

using ShortenDialog = MainWindowFixture;

// With no category file the combo holds the one default entry and no file is created. An empty
// file is written with one CRLF-ended line. A two-line file gives two entries with the first one
// current, and the dialog stays hidden.
TEST_F(ShortenDialog, EmptyCategoryFileGetsTheOneEntryAndAMissingOneStaysMissing) {
    Start();
    const auto file = program.path() / "data" / "category.lst";
    TfrmSub7 missing;
    EXPECT_EQ(missing.cboCategory->count(), 1);
    EXPECT_EQ(missing.cboCategory->currentText(), QStringLiteral("未選択"));
    EXPECT_FALSE(std::filesystem::exists(file));

    WriteAll(file, "");
    TfrmSub7 empty;
    EXPECT_EQ(ReadAll(file), "\x96\xA2\x91\x49\x91\xF0\r\n");

    WriteAll(file, "a\r\n\x93\xFA\x96\x7B\r\n");
    TfrmSub7 filled;
    ASSERT_EQ(filled.cboCategory->count(), 2);
    EXPECT_EQ(filled.cboCategory->currentIndex(), 0);
    EXPECT_EQ(filled.cboCategory->itemText(1), QStringLiteral("日本"));
    EXPECT_TRUE(filled.isHidden());
}

} // namespace
