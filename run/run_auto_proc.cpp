#include "run/run_auto_proc.h"

#include "accounts/account_list_view.h"
#include "appdata/program_files.h"
#include "browsing/browser_routines.h"
#include "platform/browser/page_picker_refusal.h"
#include "platform/codepage932.h"
#include "platform/random_source.h"
#include "run/automatic_log.h"
#include "run/run_entry_step.h"
#include "run/run_posted_log.h"
#include "run/run_sources.h"
#include "run/run_tweet.h"
#include "run/run_view.h"
#include "schedule/schedule_row.h"
#include "schedule/schedule_time.h"
#include "schedule/schedule_window.h"
#include "search/search_main_window.h"
#include "search/search_movie_hit.h"
#include "search/search_runner.h"
#include "search/search_text.h"
#include "sources/free_report_source.h"
#include "sources/news_source.h"
#include "textutil/controls/cbeditex.h"
#include "textutil/toolstd.h"
#include "widgets/message_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace run {

namespace {

constexpr int kFewestHeadlines = 5;

// Where a served row goes: to the sent list, or stays pending (PutOff: due again after the interval).
enum class Outcome { Sent, Failed, StaysPending, PutOff };

struct ServedRow {
    Outcome outcome;
    std::string caption; // the sent caption
    bool tweetFailed = false;
};

class AutoMode {
  public:
    AutoMode(const RunView& main, TfrmSub5& schedule) : main_(main), schedule_(schedule) {}

    void Run() {
        {
            // Nobody may be there to close a box until the mode ends: what a box would tell is logged,
            // and a page's pickers open nothing.
            const AutomaticLog log(main_.lblAutoLog, appdata::files::kAutomaticLog);
            const widgets::msgbox::UnattendedScope unattended(
                [&log](const widgets::msgbox::Message& message) { log.Write(message); });
            const platform::browser::PagePickerRefusal pickers;
            if (Start()) {
                while (Pass()) {
                }
            }
            schedule_.SaveList(schedule_.strTID);
        }
        widgets::msgbox::Tell(main_.window, main_.browser.flgStop ? QStringLiteral("自動モード中断しました")
                                                                  : QStringLiteral("自動モード終了しました"));
    }

  private:
    // False when the account's rows cannot be filed as sent: a row sent then would stay pending and be
    // sent again by the next run.
    bool Start() {
        main_.slPostedNews.clear();
        main_.slPostedEb_MZ.clear();
        for (const VideoSiteControls& site : main_.search.sites)
            site.postedKeys.clear();
        schedule_.strTID = platform::QStringToSjis(main_.cboSelectTID->currentText());
        schedule_.LoadList(schedule_.strTID);
        if (const QString kept = schedule_.KeptListsReason(); !kept.isEmpty()) {
            widgets::msgbox::Show(
                &main_.window, {widgets::msgbox::Kind::Error, main_.window.windowTitle(),
                                kept + QStringLiteral("\n送信済みの行を記録できないため、"
                                                      "自動モードはこのアカウントの予約を実行しません。")});
            return false;
        }
        SetStatus(QStringLiteral("待機中"));
        main_.lblIng->clear();
        main_.lblAutoLog->clear();
        main_.window.repaint();
        return true;
    }

    // One pass of the loop; false when the mode ends.
    bool Pass() {
        WaitMs(1);
        if (main_.browser.flgStop || schedule_.LvBefore->topLevelItemCount() == 0)
            return false;
        const int due = schedule_.FirstDueRow();
        if (due < 0)
            return true;
        SetStatus(QStringLiteral("実行中"));
        ShowRow(schedule_.LvBefore, due, 0);
        const schedule::ScheduleRow row = schedule_.PendingRows()[static_cast<std::size_t>(due)];
        const ServedRow served = Serve(row);
        if (served.outcome == Outcome::PutOff)
            PutOff(due);
        else if (served.outcome != Outcome::StaysPending)
            File(due, served);
        return true;
    }

    ServedRow Serve(const schedule::ScheduleRow& row) {
        switch (schedule::TweetKbnOf(row.Caption)) {
        case schedule::TweetKbn::Tweet:
            return ServeTweet(row);
        case schedule::TweetKbn::News:
            return ServeNews(row);
        case schedule::TweetKbn::Meruzou:
            return ServeReport(row);
        default:
            return ServeVideo(row);
        }
    }

    // A tweet given up at a quit may have gone out or not: nothing tells, so its row stays due as it was.
    ServedRow ServeTweet(const schedule::ScheduleRow& row) {
        ClearTweetLabels();
        const TweetResult tweet = tweet_proc(main_, row.Caption);
        ClearTweetLabels();
        if (tweet.sent)
            return {Outcome::Sent, row.Caption};
        return {tweet.abandoned ? Outcome::StaysPending : Outcome::PutOff, row.Caption};
    }

    ServedRow ServeVideo(const schedule::ScheduleRow& row) {
        const std::optional<VideoSource> source = VideoSourceOfTag(main_, row.Caption);
        main_.PageControl2->setCurrentIndex(source->page);
        platform::SharedRandom().Randomize();
        source->keyword->setText(platform::SjisToQString(row.Keyword));
        bGetMvClickByRun(main_.search, source->site);
        // Without a keyword nothing was searched: the hits on the page are an earlier search's.
        if (SearchKeywordMissing(row.Keyword))
            return {Outcome::Failed, row.Caption};
        source->postedKeys =
            PostedKeys(main_.slPostedLog, source->tag,
                       platform::QStringToSjis(main_.cboSelectTID->currentText()), SelectedBlog(main_));
        const std::vector<int> fresh = UnpostedHits(*source);
        if (fresh.empty())
            return {Outcome::Failed, row.Caption};
        source->combo->setCurrentIndex(
            fresh[static_cast<std::size_t>(platform::SharedRandom().Random(static_cast<int>(fresh.size())))]);
        return EntryOutcome(row, source->page);
    }

    ServedRow ServeReport(const schedule::ScheduleRow& row) {
        main_.PageControl2->setCurrentIndex(kReportPage);
        platform::SharedRandom().Randomize();
        main_.sources.eEbKWD_MZ->setText(platform::SjisToQString(row.Keyword));
        bEbKWD_MZClick(main_.sources);
        if (main_.sources.cboEb_MZ->count() == 0)
            return {Outcome::Failed, row.Caption};
        return EntryOutcome(row, kReportPage);
    }

    ServedRow ServeNews(const schedule::ScheduleRow& row) {
        main_.PageControl2->setCurrentIndex(kNewsPage);
        platform::SharedRandom().Randomize();
        const int genre = GenreIndex(Trim(row.Keyword));
        if (genre < 0)
            return {Outcome::StaysPending, {}};
        main_.sources.cboNewsG->setCurrentIndex(genre);
        bGetHeadClick(main_.sources);
        if (main_.sources.cboHeadLine->count() < kFewestHeadlines)
            return {Outcome::StaysPending, {}};
        return EntryOutcome(row, kNewsPage);
    }

    // The first genre of cboNewsG that reads as the given text once trimmed; -1 when none does.
    int GenreIndex(const std::string& genre) const {
        for (int i = 0; i < main_.sources.cboNewsG->count(); ++i) {
            if (Trim(platform::QStringToSjis(main_.sources.cboNewsG->itemText(i))) == genre)
                return i;
        }
        return -1;
    }

    // The entry's address when one was posted, its tweet failed or not (posting it again would make a
    // second entry), else the row's own caption.
    ServedRow EntryOutcome(const schedule::ScheduleRow& row, int sourcePage) {
        const StepResult step = main_proc(main_, sourcePage);
        if (step.posted)
            return {Outcome::Sent, main_.strLastPostURL, step.tweetFailed};
        return {Outcome::Failed, row.Caption};
    }

    // Indexes of the hits whose watch-page address is not among the posted keys.
    std::vector<int> UnpostedHits(const VideoSource& source) const {
        std::vector<int> fresh;
        const int count = std::min<int>(source.combo->count(), static_cast<int>(source.hits.size()));
        for (int i = 0; i < count; ++i) {
            const std::string key = MovieHitField(source.hits[static_cast<std::size_t>(i)], 4);
            if (std::find(source.postedKeys.begin(), source.postedKeys.end(), key) == source.postedKeys.end())
                fresh.push_back(i);
        }
        return fresh;
    }

    void File(int due, const ServedRow& served) {
        schedule_.FileRowAsSent(due, served.caption);
        SetStatus(QStringLiteral("待機中"));
        if (served.outcome != Outcome::Sent)
            return;
        ShowRow(schedule_.LvAfter, schedule_.LvAfter->topLevelItemCount() - 1, 1);
        // A failed tweet stays shown.
        if (!served.tweetFailed)
            main_.lblIng->clear();
    }

    // The row stays pending, due again one interval from now; lblIng keeps the failure.
    void PutOff(int due) {
        schedule_.PutOffRow(due, schedule::CurrentWallSeconds() +
                                     schedule::IntervalSeconds(schedule_.cboInterval->currentIndex()));
        SetStatus(QStringLiteral("待機中"));
    }

    // Shows the row on its page of the schedule window, when that window is visible.
    void ShowRow(QTreeWidget* list, int index, int page) {
        QTreeWidgetItem* item = list->topLevelItem(index);
        if (!schedule_.isVisible() || !item)
            return;
        schedule_.PageControl1->setCurrentIndex(page);
        list->clearSelection();
        item->setSelected(true);
        list->scrollToItem(item);
        list->setFocus();
        list->setCurrentItem(item);
    }

    void SetStatus(const QString& text) {
        main_.LSyoriMsgTopLeft->setText(text);
        main_.window.repaint();
    }

    void ClearTweetLabels() {
        main_.lblTweetKbn->clear();
        main_.lblTweetTtl->clear();
        main_.window.repaint();
    }

    const RunView& main_;
    TfrmSub5& schedule_;
};

} // namespace

void auto_proc(const RunView& main, TfrmSub5& schedule) {
    AutoMode(main, schedule).Run();
}

} // namespace run
