/*
 * Sends tweets with the account chosen in cboSelectTID, after showing the tweet's progress in the
 * main window's labels.
 */
#include "services/run_tweet.h"

#include "mainwindow/account_list_view.h"
#include "mainwindow/main_form.h"
#include "platform/codepage932.h"
#include "services/sub5_form.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace run {

TwitterCredentials SelectedCredentials(TfrmMain& main) {
    // The combo's index picks the row of LvTIDItiran. With no selection the index is -1, no item
    // comes back, and empty credentials are used.
    const QTreeWidgetItem* item = main.LvTIDItiran->topLevelItem(main.cboSelectTID->currentIndex());
    if (!item)
        return {};
    const TIDRow row = TIDRowOf(item);
    return {row.accessToken, row.tokenSecret};
}

TweetResult SendTweet(TfrmMain& main, std::string_view text) {
    TwitterClient client(TwitterSettingsFrom(main.Services));
    return client.Tweet(text, SelectedCredentials(main));
}

bool tweet_proc(TfrmMain& main, std::string_view Text) {
    main.lblIng->setText(QStringLiteral("ツイート中"));
    if (frmSub5 && frmSub5->flgAutoRun) {
        main.lblTweetKbn->setText(QStringLiteral("通常ツイート中"));
        main.lblTweetTtl->setText(platform::SjisToQString(Text));
    }
    // Repainting here makes the labels show before the send runs.
    main.repaint();
    return SendTweet(main, Text).sent;
}

} // namespace run
