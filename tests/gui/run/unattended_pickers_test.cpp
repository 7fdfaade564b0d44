#include "tests/gui/run/run_flow_fixture.h"

#include "platform/browser/web_browser.h"
#include "schedule/schedule_time.h"
#include "search/search_messages.h"
#include "tests/support/once_when.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPointer>

namespace {

constexpr char kPickersPage[] = "<html><body><p><input type=\"color\" id=\"colour\"></p>"
                                "<p><input type=\"file\" id=\"files\"></p></body></html>";

// Notes every colour or file dialog that is shown anywhere in the program.
class PickerWatch : public QObject {
  public:
    PickerWatch() { qApp->installEventFilter(this); }

    int colourShows = 0;
    int fileShows = 0;
    bool colourUp() const { return colour && colour->isVisible(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* dialog = qobject_cast<QColorDialog*>(watched)) {
            ++colourShows;
            colour = dialog;
        }
        if (qobject_cast<QFileDialog*>(watched))
            ++fileShows;
        return false;
    }

  private:
    QPointer<QColorDialog> colour;
};

// The centre of an element of the shown page, in the view's coordinates.
QPoint CentreOf(platform::browser::WebBrowser& view, const QString& id) {
    const QVariantList centre =
        view.runIsolatedScript(QStringLiteral("(function () { const r = document.getElementById('%1')"
                                              ".getBoundingClientRect();"
                                              " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                   .arg(id))
            .toList();
    return QPoint(centre.value(0).toInt(), centre.value(1).toInt());
}

// A person's click: Chromium lets only such a click open a picker.
void ClickAt(platform::browser::WebBrowser& view, QPoint at) {
    QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, at);
}

void SetWallClock(const char* time) {
    schedule::SetWallClockForTests([time] { return *schedule::ReadDueTime(time); });
}

class UnattendedPickersTest : public RunFlowFixture {};

} // namespace

// A person clicks a page's file and colour inputs while the automatic mode waits: neither opens a
// dialog that stays, and the failure of the row that falls due afterwards is logged, not shown.
TEST_F(UnattendedPickersTest, APagesPickersOpenNothingAndLetNoBoxThrough) {
    StartWith({});
    AddBlog(Fc2Row());
    server.get("pickers.localhost", "/", fakes::Reply::Page(kPickersPage));
    TBrowserRoutines& browser = form->Browser();
    browser.ReCreateBrowser(false);
    ASSERT_TRUE(browser.WaitNavigate(server.url("pickers.localhost", "/")));
    platform::browser::WebBrowser& view = *browser.WebBrowser1;
    const QPoint colour = CentreOf(view, QStringLiteral("colour"));
    const QPoint files = CentreOf(view, QStringLiteral("files"));

    form->chkAuto->setChecked(true);
    // A video row without a keyword: its search's message is the failure.
    WritePending("[[MOVIE_Y]]\t\t2000/01/02 00:00:00\r\n");
    SetWallClock("2000/01/01 00:00:00");
    PickerWatch watch;
    QElapsedTimer sinceClick;
    OnceWhen(
        form.get(), [this] { return form->LSyoriMsgTopLeft->text() == QStringLiteral("待機中"); },
        [&] {
            ClickAt(view, files);
            ClickAt(view, colour);
            sinceClick.start();
            // The row falls due once the colour dialog came and went, or after half a minute so that a
            // dialog that never comes or stays fails here.
            OnceWhen(
                form.get(),
                [&] { return (watch.colourShows > 0 && !watch.colourUp()) || sinceClick.hasExpired(30000); },
                [] { SetWallClock("2000/01/03 00:00:00"); });
        });
    StartRun();
    schedule::SetWallClockForTests({});

    EXPECT_EQ(watch.colourShows, 1);
    EXPECT_FALSE(watch.colourUp());
    EXPECT_EQ(watch.fileShows, 0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("自動モード終了しました")})
        << messages.join(u'|').toStdString();
    const QStringList log = AutomaticLog();
    ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
    EXPECT_TRUE(log[0].endsWith(kSearchKeywordMissingMessage)) << log[0].toStdString();
    EXPECT_EQ(TweetFile("B.txt"), "[[MOVIE_Y]]\t\t2000/01/02 00:00:00\r\n");
}
