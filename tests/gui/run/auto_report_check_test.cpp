#include "tests/gui/run/run_flow_fixture.h"

#include "schedule/schedule_window.h"
#include "tests/fakes/shorten_script_fake.h"
#include "tests/support/once_when.h"

#include <QCheckBox>
#include <QLineEdit>

// The automatic mode's free-report row checks the shortening script again while the mode runs: what
// that check does must leave the mode stoppable and tell no fault that did not happen.
namespace {

using fakes::ShortenScriptFake;

// The first line of the message of a script found down.
const QString kScriptDown = QStringLiteral("サーバー上の短縮スクリプトは正常動作していません");

class AutoReportCheck : public RunFlowFixture {
  protected:
    // A free-report row due now, the shortening switched on, and the script running at the start check;
    // once the mode runs, the script answers as `later` says.
    void StartWithReportRow(ShortenScriptFake::Check later) {
        StartWith({{"v1", "clip", "about"}});
        AddBlog(Fc2Row());
        form->chkAuto->setChecked(true);
        form->eSyokaiID_MZ->setText(QStringLiteral("referrer"));
        form->chkEbTanURL_MZ->setChecked(true);
        form->eSvNM->setText(QStringLiteral("server"));
        form->ePhpURL->setText(QString::fromStdString(shorten.folderAddress()));
        form->ePhpPass->setText(QStringLiteral("secret"));
        WritePending("[[MERUZOU]]\tebook\t2000/01/01 00:00:00\r\n");
        OnceWhen(
            form.get(), [] { return frmSub5->flgAutoRun; }, [this, later] { shorten.setCheck(later); });
        // The top-level page at each message: the mode's own closing message comes while it still runs.
        widgets::msgbox::SetHandlerForTests([this](const widgets::msgbox::Message& message) {
            messages << message.text;
            pageAtMessage << form->PageControl1->currentIndex();
            return true;
        });
    }

    std::size_t ScriptChecks() const { return server.requestsTo(ShortenScriptFake::kHost, "/tiny/*").size(); }

    ShortenScriptFake shorten{server, "secret"};
    QList<int> pageAtMessage;
};

// "中断" given while the row's script check waits ends the mode with its own message only.
TEST_F(AutoReportCheck, AStopDuringTheRowsScriptCheckShowsNoFaultOfTheScript) {
    StartWithReportRow(ShortenScriptFake::Check::Held);
    OnceWhen(
        form.get(), [this] { return ScriptChecks() == 2; },
        [this] { QTest::mouseClick(form->b2, Qt::LeftButton); });

    StartRun();
    server.release();

    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード中断しました")});
    EXPECT_FALSE(AutomaticLog().join(u'|').contains(kScriptDown)) << AutomaticLog().join(u'|').toStdString();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->b1->isEnabled());
}

// A script found down while the mode runs is logged, but the window keeps the page that holds "中断":
// the server page is hidden and the top-level page cannot be changed back while a run lasts.
TEST_F(AutoReportCheck, AScriptDownWhileTheModeRunsKeepsTheMainPage) {
    StartWithReportRow(ShortenScriptFake::Check::NotRunning);

    StartRun();

    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")});
    EXPECT_EQ(pageAtMessage, QList<int>{0});
    EXPECT_TRUE(AutomaticLog().join(u'|').contains(kScriptDown)) << AutomaticLog().join(u'|').toStdString();
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->b1->isEnabled());
}

} // namespace
