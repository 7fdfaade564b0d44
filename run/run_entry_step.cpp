/*
 * Runs one video entry from the hit selected on a source page. It builds the title and body, posts
 * them through the selected blog's engine or the HTML dialog, records the post when the automatic
 * mode is checked, then tweets the title with the address. Between stages it shows the stage's
 * label and pumps events, so a b2 click can set flgStop. A stop before posting returns an empty
 * result. A stop after posting returns posted with no tweet failure, because no tweet was tried.
 */
#include "run/run_entry_step.h"

#include "accounts/account_list_view.h"
#include "appdata/file_failures.h"
#include "appdata/program_files.h"
#include "blogs/blog_engine_buttons.h"
#include "blogs/blog_engine_dispatch.h"
#include "browsing/browser_routines.h"
#include "platform/codepage932.h"
#include "run/html_mode_dialog.h"
#include "run/run_entry.h"
#include "run/run_posted_log.h"
#include "run/run_sources.h"
#include "run/run_tweet.h"
#include "run/run_view.h"
#include "schedule/schedule_time.h"
#include "schedule/schedule_window.h"
#include "search/search_movie_hit.h"
#include "textutil/controls/cbeditex.h"
#include "textutil/toolstd.h"
#include "twitter/twitter_run_tweet.h"
#include "widgets/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <QTreeWidget>

namespace run {

namespace {

std::string MemoText(const QPlainTextEdit* memo) {
    // The memo gives "\n" line ends; they are turned into CRLF to match the body's break lines.
    return ReplaceAll(platform::QStringToSjis(memo->toPlainText()), "\n", "\r\n");
}

void ShowStep(const RunView& main, const QString& step) {
    main.lblIng->setText(step);
    main.window.repaint();
}

bool StopRequested(const RunView& main) {
    // Without pumping events here, a stop click would not be handled until after the next server
    // wait.
    QCoreApplication::processEvents();
    return main.browser.flgStop;
}

std::string PostToBlog(const RunView& main, const SiteRow& blog, const std::string& title,
                       const std::string& body) {
    BlogEngineContext ctx = BlogEngineContextOf(main.blogs, blog);
    return PostByKind(blog.kind, ctx, title, body);
}

// A line that cannot be written stays in slPostedLog, so this session still skips the hit; the next
// post that is written puts it into the file too.
void RecordPost(const RunView& main, const VideoSource& source, const SiteRow& blog, const std::string& key) {
    const PostedRow row{std::string(source.tag),
                        platform::QStringToSjis(main.cboSelectTID->currentText()),
                        blog.kind,
                        blog.loginId,
                        blog.blogId,
                        key,
                        schedule::FormatDueTime(schedule::CurrentWallSeconds())};
    // The write's outcome is checked and reported under the posted log's name; RecordPost returns
    // either way, so the tweet still follows.
    appdata::SaveRound round;
    round.Check(appdata::files::kPostedLog,
                AppendPostedRow(main.slPostedLog, row, appdata::files::kPostedLog));
    round.Report(&main.window, main.window.windowTitle());
}

} // namespace

StepResult movi_proc(const RunView& main, int sourcePage) {
    const std::optional<VideoSource> source = VideoSourceOfPage(main, sourcePage);
    // The news and report pages have no video source, and an empty hit list gives no hit; both
    // return {false, false}.
    if (!source || source->combo->count() == 0)
        return {};
    const int index = source->combo->currentIndex();
    // This guards against a -1 selection and against a combo index that has no matching entry in
    // hits.
    if (index < 0 || static_cast<std::size_t>(index) >= source->hits.size())
        return {};
    // A copy: the size chosen for this blog must not stick to the hit for the next post.
    const std::string hit = source->hits[static_cast<std::size_t>(index)];

    ShowStep(main, QStringLiteral("記事取得中"));
    std::string title = EntryTitle(MovieHitField(hit, 1));
    // frmSub5 may be null; these labels are set only while the schedule's automatic run is on.
    if (frmSub5 && frmSub5->flgAutoRun) {
        main.lblTweetKbn->setText(QStringLiteral("動画ツイート中"));
        main.lblTweetTtl->setText(platform::SjisToQString(title));
        main.window.repaint();
    }
    const bool htmlMode = main.chkHTMLMode->isChecked();
    // In the HTML mode no blog row is read, and the embed keeps the markers it was stored with.
    const SiteRow blog = htmlMode ? SiteRow{} : SelectedBlog(main);
    std::string embed = MovieHitField(hit, 2);
    if (!htmlMode)
        embed = SizedEmbed(embed, VideoSizeOf(blog.videoSize));
    const std::string body =
        EntryBody(MemoText(main.memFree1), embed, MovieHitField(hit, 6), MemoText(main.memFree2));

    ShowStep(main, QStringLiteral("ブログ投稿中"));
    // The stop is checked after the entry is built but before anything goes out, so nothing is
    // posted.
    if (StopRequested(main))
        return {};
    std::string address;
    if (!htmlMode) {
        address = PostToBlog(main, blog, title, body);
    } else {
        frmHTML->Post_HTML(title, body, address);
        // The tweet uses whatever title the dialog's title field holds once it returns, not the
        // title built above.
        title = platform::QStringToSjis(frmHTML->eTitle->text());
        // A rejected dialog address ends the step without the failure message that an empty
        // address gets.
        if (!IsAcceptedHtmlAddress(address))
            return {};
    }
    // strLastPostURL is set before the empty check, so a failed post leaves it empty.
    main.strLastPostURL = address;
    if (address.empty()) {
        widgets::msgbox::Tell(main.window, QStringLiteral("記事投稿失敗"));
        return {};
    }
    if (main.chkAuto->isChecked())
        RecordPost(main, *source, blog, MovieHitField(hit, 4));

    ShowStep(main, QStringLiteral("ツイート中"));
    if (StopRequested(main))
        return {true, false};
    const std::string tweetText = RunTweetText(title, address);
    // With SkipsTheTweet, a stop set while the client waits holds the tweet back.
    const TweetResult tweet = SendTweet(main, tweetText, StopBeforeSending::SkipsTheTweet);
    ShowTweetFailure(main, tweet, tweetText);
    // tweetFailed is true whenever the tweet was not sent, including a held-back tweet.
    return {true, !tweet.sent};
}

} // namespace run
