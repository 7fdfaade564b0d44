#include "run/run_tweet.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "platform/codepage932.h"
#include "platform/quit_requested.h"
#include "platform/responsive_wait.h"
#include "run/run_view.h"
#include "schedule/schedule_window.h"
#include "widgets/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <cstdint>

namespace run {

namespace {

// How long a tweet on its way may still take to answer once the program is asked to quit: real
// time, since the server's answer does not come sooner in a faster program clock.
constexpr std::uint32_t kQuitGraceForTweetAnswerMs = 5000;

} // namespace

TwitterCredentials SelectedCredentials(const RunView& main) {
    const QTreeWidgetItem* item = main.LvTIDItiran->topLevelItem(main.cboSelectTID->currentIndex());
    if (!item)
        return {};
    const TIDRow row = TIDRowOf(item);
    return {row.accessToken, row.tokenSecret};
}

TweetResult SendTweet(const RunView& main, std::string_view text, StopBeforeSending onStop) {
    TwitterClient client(TwitterSettingsFrom(main.Services));
    client.setWaitHook(platform::ProcessEventsAwaitingAnswer(kQuitGraceForTweetAnswerMs));
    // Once the program is asked to quit, no tweet starts out that may find no time for its answer.
    client.setHoldBack([&browser = main.browser, onStop] {
        return platform::QuitRequested() || (onStop == StopBeforeSending::SkipsTheTweet && browser.flgStop);
    });
    // The program's quit would end the wait's event loops at once, before the answer's few seconds.
    const platform::QuitHold quitHeldBack;
    return client.Tweet(text, SelectedCredentials(main));
}

void ShowTweetFailure(const RunView& main, const TweetResult& tweet, std::string_view text) {
    if (tweet.sent || (tweet.abandoned && !tweet.mayHaveGoneOut))
        return;
    const QString step =
        tweet.mayHaveGoneOut ? QStringLiteral("ツイート未確認") : QStringLiteral("ツイート失敗");
    const QString reason =
        tweet.mayHaveGoneOut
            ? QStringLiteral("応答が来る前に終了しました。ツイートは送信されたかもしれません:\r") +
                  platform::SjisToQString(text)
            : QString::fromStdString(tweet.error);
    main.lblIng->setText(step);
    main.window.repaint();
    widgets::msgbox::Tell(main.window, step + u'\r' + reason);
}

TweetResult tweet_proc(const RunView& main, std::string_view Text) {
    main.lblIng->setText(QStringLiteral("ツイート中"));
    if (frmSub5 && frmSub5->flgAutoRun) {
        main.lblTweetKbn->setText(QStringLiteral("通常ツイート中"));
        main.lblTweetTtl->setText(platform::SjisToQString(Text));
    }
    main.window.repaint();
    const TweetResult tweet = SendTweet(main, Text, StopBeforeSending::SendsItAnyway);
    ShowTweetFailure(main, tweet, Text);
    return tweet;
}

} // namespace run
