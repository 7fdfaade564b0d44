/*
 * Tests the checks a manual run makes before it starts. Ready builds a state that passes every
 * check, and each table case breaks one part of it. StartRun calls run::b1Click directly, while
 * TheStartButtonRunsThroughItsConnection goes through the real button. Because all cases share one
 * form, the loop runs Reset, then Ready, then the case's arrange step, in that order. Further
 * tests cover a failed post, a stop before the post, and the schedule button.
 */
#include "tests/gui/run/run_fixture.h"

#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The forms are started once in SetUp, after the base fixture's own setup.
class RunStartTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        StartForms();
    }

    // A manual run that would pass every check: a YouTube hit, a blog, an account.
    void Ready() {
        // Page 1 is the one whose hits live in cboMv_Y, and the "no hit selected" case expects it.
        form->PageControl2->setCurrentIndex(1);
        form->slMv_Y = {"clip\t<b>###W###</b>\t\thttp://www.youtube.localhost/watch?v=a\t\tabout"};
        form->cboMv_Y->addItem(QStringLiteral("clip"));
        form->cboMv_Y->setCurrentIndex(0);
        AddBlog(BlogOfKind("JUGEM"));
        AddAccount();
    }

    // This skips the button's signal, so the tests reach the checks without a mouse click.
    void StartRun() { run::b1Click(RunViewOf(*form), frmSub5); }

    // Clears what Ready adds and what the cases change, so blogs, accounts and hits do not pile up
    // across loop passes.
    void Reset() {
        for (QCheckBox* box : {form->chkHTMLMode, form->chkAuto, form->chkEbTanURL_MZ})
            box->setChecked(false);
        for (QComboBox* combo : {form->cboMv_Y, form->cboEb_MZ, form->cboSelectTID})
            combo->clear();
        form->LvSiteItiran->clear();
        form->LvTIDItiran->clear();
        form->eSyokaiID_MZ->clear();
        form->eSvNM->clear();
    }
};

struct StartCase {
    const char* name;
    std::function<void(TfrmMain&)> arrange;
    QString message;
    std::function<QWidget*(TfrmMain&)> focus; // null: the focus is not moved
    int sourcePage;                           // -1: not checked
};

TEST_F(RunStartTest, EachFailedCheckShowsItsMessageAndPointsAtTheControl) {
    // Each case expects a single message, so the checks stop at the first failure they find.
    const StartCase cases[] = {
        {"html and auto", [](TfrmMain& f) { f.chkHTMLMode->setChecked(true), f.chkAuto->setChecked(true); },
         QStringLiteral("HTMLモードは、自動モードでは動作しません."), nullptr, -1},
        {"no headline", [](TfrmMain& f) { f.PageControl2->setCurrentIndex(0); },
         QStringLiteral("ニュースヘッドラインが選択されていません."),
         [](TfrmMain& f) -> QWidget* { return f.cboHeadLine; }, 0},
        {"no hits", [](TfrmMain& f) { f.PageControl2->setCurrentIndex(3), f.cboMv_Y->clear(); },
         QStringLiteral("検索動画が0件です."), [](TfrmMain& f) -> QWidget* { return f.eMvKWD_F; }, 3},
        {"no hit selected", [](TfrmMain& f) { f.cboMv_Y->setCurrentIndex(-1); },
         QStringLiteral("検索動画が選択されていません."), [](TfrmMain& f) -> QWidget* { return f.cboMv_Y; },
         1},
        {"no referrer",
         [](TfrmMain& f) {
             // A referrer ID made only of an ideographic space and a space counts as empty.
             f.PageControl2->setCurrentIndex(5), f.eSyokaiID_MZ->setText(QStringLiteral("　 "));
         },
         QStringLiteral("紹介者IDを入力してください."),
         [](TfrmMain& f) -> QWidget* { return f.eSyokaiID_MZ; }, 5},
        {"no reports",
         [](TfrmMain& f) {
             // A referrer ID is given here, so the next check to fail is the one for the missing
             // reports.
             f.PageControl2->setCurrentIndex(5), f.eSyokaiID_MZ->setText(QStringLiteral("id"));
         },
         QStringLiteral("検索無料レポートが0件です."), [](TfrmMain& f) -> QWidget* { return f.eEbKWD_MZ; },
         5},
        {"no report selected",
         [](TfrmMain& f) {
             f.PageControl2->setCurrentIndex(5), f.eSyokaiID_MZ->setText(QStringLiteral("id"));
             // A report exists but none is selected, which separates this case from "no reports".
             f.cboEb_MZ->addItem(QStringLiteral("r")), f.cboEb_MZ->setCurrentIndex(-1);
         },
         QStringLiteral("検索無料レポートが選択されていません."),
         [](TfrmMain& f) -> QWidget* { return f.cboEb_MZ; }, 5},
        {"no blog", [](TfrmMain& f) { f.LvSiteItiran->clear(); },
         QStringLiteral("ブログが登録されていません."),
         [](TfrmMain& f) -> QWidget* { return f.LvSiteItiran; }, 1},
        {"no blog selected", [](TfrmMain& f) { f.LvSiteItiran->clearSelection(); },
         QStringLiteral("ブログアカウントが選択されていません."),
         [](TfrmMain& f) -> QWidget* { return f.LvSiteItiran; }, 1},
        {"auto skips the sources",
         [](TfrmMain& f) { f.chkAuto->setChecked(true), f.cboMv_Y->clear(), f.LvSiteItiran->clear(); },
         QStringLiteral("ブログが登録されていません."),
         [](TfrmMain& f) -> QWidget* { return f.LvSiteItiran; }, 1},
        {"no account", [](TfrmMain& f) { f.cboSelectTID->clear(); },
         QStringLiteral("ツイッターアカウントが登録されていません."),
         [](TfrmMain& f) -> QWidget* { return f.cboSelectTID; }, 1},
        {"html skips the blog",
         [](TfrmMain& f) {
             // In HTML mode the empty blog list is not checked, so the account check is the first
             // to fail.
             f.chkHTMLMode->setChecked(true), f.LvSiteItiran->clear(), f.cboSelectTID->clear();
         },
         QStringLiteral("ツイッターアカウントが登録されていません."),
         [](TfrmMain& f) -> QWidget* { return f.cboSelectTID; }, 1},
        {"no account selected", [](TfrmMain& f) { f.cboSelectTID->setCurrentIndex(-1); },
         QStringLiteral("ツイッターアカウントが選択されていません."),
         [](TfrmMain& f) -> QWidget* { return f.cboSelectTID; }, 1},
        {"no server name",
         [](TfrmMain& f) { f.chkEbTanURL_MZ->setChecked(true), f.eSvNM->setText(QStringLiteral("　")); },
         QStringLiteral("サーバー名を入力してください"), [](TfrmMain& f) -> QWidget* { return f.eSvNM; }, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Ready();
        // Focus is parked on bEnd, so a case whose focus entry is null proves the focus was not
        // moved.
        form->bEnd->setFocus();
        c.arrange(*form);
        messages.clear();
        StartRun();
        // This is an ASSERT because a wrong message means the state is off, and the later checks
        // would mislead.
        ASSERT_EQ(messages, QStringList{c.message});
        QWidget* expected = c.focus ? c.focus(*form) : form->bEnd;
        EXPECT_EQ(form->focusWidget(), expected);
        if (c.sourcePage >= 0) {
            EXPECT_EQ(form->PageControl2->currentIndex(), c.sourcePage);
        }
        EXPECT_TRUE(form->b1->isEnabled());
        EXPECT_FALSE(form->b2->isEnabled());
        // The running label stays empty because no failed check ever marked the run as running.
        EXPECT_TRUE(form->LSyoriMsgTopLeft->text().isEmpty());
    }
    EXPECT_TRUE(twitter.tweets().empty());
}

// Ready's JUGEM blog gets no working post, so the post fails and its message is followed by the
// normal end message.
TEST_F(RunStartTest, AFailedPostIsReportedAndTheRunStillEndsNormally) {
    Ready();
    StartRun();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("記事投稿失敗"), QStringLiteral("終了しました.")}));
    EXPECT_TRUE(form->strLastPostURL.empty());
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_TRUE(form->bEnd->isEnabled());
    EXPECT_TRUE(form->cboSelectTID->isEnabled());
    EXPECT_FALSE(form->Browser().flgStop);
}

TEST_F(RunStartTest, StopBeforeThePostEndsWithTheStopMessage) {
    Ready();
    bool lockedDuringRun = false;
    // The zero timer fires inside the run's own event loop, after the run has locked the form.
    QTimer::singleShot(0, [this, &lockedDuringRun] {
        lockedDuringRun = !form->b1->isEnabled() && form->b2->isEnabled() &&
                          !form->LvSiteItiran->isEnabled() &&
                          form->LSyoriMsgTopLeft->text() == QStringLiteral("実行中");
        QTest::mouseClick(form->b2, Qt::LeftButton);
    });
    StartRun();
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_EQ(messages, QStringList{QStringLiteral("中断しました.")});
    EXPECT_TRUE(twitter.tweets().empty());
    EXPECT_FALSE(form->Browser().flgStop);
    EXPECT_TRUE(form->b1->isEnabled());
    EXPECT_FALSE(form->b2->isEnabled());
    // The stop clears the step label as well as the flag.
    EXPECT_TRUE(form->lblIng->text().isEmpty());
}

// Only this click proves that b1's connection reaches the same checks.
TEST_F(RunStartTest, TheStartButtonRunsThroughItsConnection) {
    Ready();
    form->cboSelectTID->clear();
    QTest::mouseClick(form->b1, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("ツイッターアカウントが登録されていません.")});
}

} // namespace

namespace {

TEST_F(RunStartTest, TheScheduleButtonOpensTheAccountsSchedule) {
    AddAccount("alice");
    QTest::mouseClick(form->bCchedule, Qt::LeftButton);
    EXPECT_TRUE(schedule->isVisible());
    EXPECT_EQ(schedule->strTID, "alice");
    AddAccount("bob");
    // Emitting activated directly moves the open schedule to the second account.
    form->cboSelectTID->activated(1);
    EXPECT_EQ(schedule->strTID, "bob");
    schedule->hide();
}

} // namespace
