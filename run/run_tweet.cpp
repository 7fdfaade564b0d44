#include "run/run_tweet.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "platform/codepage932.h"
#include "platform/responsive_wait.h"
#include "run/run_view.h"
#include "schedule/schedule_window.h"
#include "widgets/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace run {

TwitterCredentials SelectedCredentials(const RunView& main) {
    const QTreeWidgetItem* item = main.LvTIDItiran->topLevelItem(main.cboSelectTID->currentIndex());
    if (!item)
        return {};
    const TIDRow row = TIDRowOf(item);
    return {row.accessToken, row.tokenSecret};
}

TweetResult SendTweet(const RunView& main, std::string_view text) {
    TwitterClient client(TwitterSettingsFrom(main.Services));
    client.setWaitHook(
        platform::ProcessEventsWhileWaiting([&browser = main.browser] { return browser.flgStop; }));
    return client.Tweet(text, SelectedCredentials(main));
}

void ShowTweetFailure(const RunView& main, const TweetResult& failure) {
    const QString step = QStringLiteral("ツイート失敗");
    main.lblIng->setText(step);
    main.window.repaint();
    widgets::msgbox::Tell(main.window, step + u'\r' + QString::fromStdString(failure.error));
}

bool tweet_proc(const RunView& main, std::string_view Text) {
    main.lblIng->setText(QStringLiteral("ツイート中"));
    if (frmSub5 && frmSub5->flgAutoRun) {
        main.lblTweetKbn->setText(QStringLiteral("通常ツイート中"));
        main.lblTweetTtl->setText(platform::SjisToQString(Text));
    }
    main.window.repaint();
    const TweetResult tweet = SendTweet(main, Text);
    if (!tweet.sent)
        ShowTweetFailure(main, tweet);
    return tweet.sent;
}

} // namespace run
