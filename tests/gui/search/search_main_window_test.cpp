/*
 * Runs the main window's video search against a local fake of the video service. StartWith hands
 * the fake its result pages, points the form's service address at it and connects the search
 * handlers. A click on the search button requests result pages and fills cboMv_D and slMv_D with
 * the hits; the chosen hit's watch address goes into eURL and is loaded in the browser. The tests
 * cover a normal search, an empty keyword, a failed first page, a stop raised mid-answer and the
 * end button pressed while a reply is held back.
 */
#include "tests/gui/main_fixture.h"

#include "browsing/browser_routines.h"
#include "platform/browser/web_browser.h"
#include "search/search_main_window.h"
#include "tests/fakes/video_dailymotion_fake.h"
#include "tests/support/once_when.h"
#include "textutil/controls/cbeditex.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Builds count fake hits numbered from first, with ids "x<n>" and titles "clip <n>"; for example,
// Clips(3, 1) gives only x3.
std::vector<fakes::FakeVideo> Clips(int first, int count) {
    std::vector<fakes::FakeVideo> clips;
    for (int n = first; n < first + count; ++n)
        clips.push_back({"x" + std::to_string(n), "clip " + std::to_string(n), "about"});
    return clips;
}

class SearchMainWindow : public MainWindowFixture {
  protected:
    void StartWith(std::vector<std::vector<fakes::FakeVideo>> pages) {
        fake = std::make_unique<fakes::DailymotionFake>(server, std::move(pages));
        Start();
        form->Services.dailymotion = fake->address();
        ConnectVideoSearches(SearchViewOf(*form));
    }

    // The watch address the form is expected to show for hit n on the fake.
    QString Watch(int n) const {
        return QString::fromStdString(fake->address() + "/video/x" + std::to_string(n) + "_clip-of-the-day");
    }

    bool BrowserShows(const QString& url) const {
        // Waits up to 20 seconds for the browser to reach url, since page loading finishes
        // asynchronously.
        return QTest::qWaitFor([&] { return form->Browser().WebBrowser1->locationUrl() == QUrl(url); },
                               20000);
    }

    fakes::FakeServer server;
    std::unique_ptr<fakes::DailymotionFake> fake;
};

} // namespace

TEST_F(SearchMainWindow, SearchFillsTheComboAndAPickShowsThatHit) {
    StartWith({Clips(1, 2), Clips(3, 1)});
    // The full-width space separates words like a normal one and is sent as "+". Two pages of 2
    // and 1 hits take two requests and give 3 entries; the first is chosen and shown at once.
    form->eMvKWD_D->setText(QStringLiteral("猫　dog"));
    QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);

    ASSERT_EQ(fake->searchRequests().size(), 2u);
    EXPECT_EQ(fake->searchRequests()[0].target, "/jp/relevance/search/%E7%8C%AB+dog/1");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form->bGetMv_D->isEnabled());
    ASSERT_EQ(form->cboMv_D->count(), 3);
    EXPECT_EQ(form->slMv_D.size(), 3u);
    EXPECT_EQ(form->cboMv_D->itemText(2), QStringLiteral("clip 3"));
    EXPECT_EQ(form->cboMv_D->currentIndex(), 0);
    EXPECT_EQ(form->eURL->text(), Watch(1));
    EXPECT_TRUE(BrowserShows(Watch(1)));

    // Choosing entry 2 and emitting activated, as a user pick would, moves both the address box
    // and the browser to hit 3.
    form->cboMv_D->setCurrentIndex(2);
    emit form->cboMv_D->activated(2);
    EXPECT_EQ(form->eURL->text(), Watch(3));
    EXPECT_TRUE(BrowserShows(Watch(3)));
}

TEST_F(SearchMainWindow, EmptyKeywordAsksForOneAndSearchesNothing) {
    StartWith({Clips(1, 1)});
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    // A keyword of only full-width and normal blanks counts as empty: one message appears, the tab
    // moves to TabSheet7, and no request is made.
    form->eMvKWD_D->setText(QStringLiteral("　 "));
    QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);

    EXPECT_EQ(messages, QStringList{QStringLiteral("動画検索キーワードを入力してください.")});
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet7);
    EXPECT_TRUE(fake->searchRequests().empty());
}

TEST_F(SearchMainWindow, FailedFirstPageShowsTheErrorAndLeavesTheComboEmpty) {
    StartWith({Clips(1, 1)});
    // An HTTP 500 on the first search request gives one error message and an empty list, and the
    // button is usable again.
    fake->replyAt(1, fakes::Reply::Status(500, "down"));
    form->eMvKWD_D->setText(QStringLiteral("cat"));
    QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);

    EXPECT_EQ(messages, QStringList{QStringLiteral("HTTPアクセスエラー")});
    EXPECT_EQ(form->cboMv_D->count(), 0);
    EXPECT_TRUE(form->slMv_D.empty());
    EXPECT_TRUE(form->bGetMv_D->isEnabled());
}

TEST_F(SearchMainWindow, StopPressedWhileAPageTricklesInEndsTheSearchWithoutAnError) {
    StartWith({Clips(1, 1)});
    // Forty seconds of answer, never silent for long.
    fake->replyAt(1, fakes::Reply::Trickle(std::string(4000, ' '), std::chrono::milliseconds(10)));
    form->eMvKWD_D->setText(QStringLiteral("cat"));
    bool handledWhileWaiting = false;
    // As soon as the first request arrives, the callback records that the button is disabled
    // during the search and raises the stop flag. The search must then end quietly with nothing
    // listed.
    OnceWhen(
        form.get(), [this] { return fake->searchRequests().size() == 1; },
        [this, &handledWhileWaiting] {
            handledWhileWaiting = !form->bGetMv_D->isEnabled();
            form->Browser().flgStop = true;
        });
    QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);

    EXPECT_TRUE(handledWhileWaiting);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(form->cboMv_D->count(), 0);
    EXPECT_TRUE(form->slMv_D.empty());
    EXPECT_TRUE(form->bGetMv_D->isEnabled());
}

// A search that waits for a server that does not answer says so in the status line; the end button
// gives the request up and the window closes as from an idle window, with no error shown.
TEST_F(SearchMainWindow, TheEndButtonWhileASearchWaitsGivesItUpAndCloses) {
    StartWith({Clips(1, 1)});
    // The reply is held until server.release(), so the search waits. At that point the status line
    // must show the waiting text, and the end button is pressed from inside the wait. The window
    // then closes with no error shown, and the earlier status text is back.
    fake->replyAt(1, fakes::Reply::Held());
    form->eMvKWD_D->setText(QStringLiteral("cat"));
    form->LSyoriMsgTopLeft->setText(QStringLiteral("before"));
    form->show();
    QString statusWhileWaiting;
    OnceWhen(
        form.get(),
        [this] { return fake->searchRequests().size() == 1 && form->LSyoriMsgTopLeft->text() != u"before"; },
        [this, &statusWhileWaiting] {
            statusWhileWaiting = form->LSyoriMsgTopLeft->text();
            QTest::mouseClick(form->bEnd, Qt::LeftButton);
        });
    QTest::mouseClick(form->bGetMv_D, Qt::LeftButton);

    EXPECT_EQ(statusWhileWaiting, QStringLiteral("検索中: サーバーの応答を待っています"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form->LSyoriMsgTopLeft->text(), QStringLiteral("before"));
    EXPECT_EQ(form->cboMv_D->count(), 0);
    // Lets the held reply go before the fixture ends.
    server.release();
}
