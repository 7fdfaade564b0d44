/*
 * Test base that raises the real main window together with the other global forms the run code
 * reaches through frmMain, frmSub4, frmSub5 and frmHTML, and points the window's Twitter settings
 * at an in-process Twitter fake. StartForms has to be called before the other helpers, since it
 * creates the forms, sets the globals and connects the run and search handlers. The fixture owns
 * the extra forms through unique_ptr, while the globals only borrow them. TearDown therefore
 * clears every global before any form is destroyed.
 */
#pragma once

#include "tests/gui/main_fixture.h"

#include "accounts/account_list_view.h"
#include "browsing/browser_routines.h"
#include "platform/clock.h"
#include "platform/codepage932.h"
#include "run/html_mode_dialog.h"
#include "run/run_start.h"
#include "schedule/schedule_window.h"
#include "search/search_main_window.h"
#include "snippets/snippet_list_dialog.h"
#include "tests/fakes/twitter_fake.h"

#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// The main window with the free-space list, the schedule window and the HTML dialog as the program's
// global forms, its buttons wired as at start-up, and the Twitter fake behind the settings. Program
// time runs 50 times faster, so the engines' pauses take milliseconds.
class RunFixture : public MainWindowFixture {
  protected:
    // The same keys go to the fake, into the window's OAuth consumer settings and into each
    // account row. The requests the program signs therefore use exactly the keys the fake was
    // given.
    static inline const fakes::TwitterFake::Keys kKeys = {
        "ConsumerKey000000001", "ConsumerSecret0000000000000000000000000001", "12345-AccessToken",
        "TokenSecret0000000000000000000000000000001"};

    fakes::FakeServer server;
    // Declared after server so it is built on a live server, and destroyed before it.
    fakes::TwitterFake twitter{server, "api.twitter.localhost", "portal.localhost", kKeys};
    std::unique_ptr<TfrmSub4> freeList;
    std::unique_ptr<TfrmSub5> schedule;
    std::unique_ptr<TfrmHTML> html;

    void SetUp() override {
        MainWindowFixture::SetUp();
        platform::SetTimeScaleForTests(0.02);
    }

    void TearDown() override {
        // Globals are cleared first, so nothing run while a form is destroyed can reach a freed
        // form through them. The forms are then reset in reverse order of creation.
        frmHTML = nullptr;
        frmSub5 = nullptr;
        frmSub4 = nullptr;
        frmMain = nullptr;
        html.reset();
        schedule.reset();
        freeList.reset();
        MainWindowFixture::TearDown();
        platform::SetTimeScaleForTests(0);
    }

    void StartForms() {
        // Start creates the main form, which must exist before frmMain is set and before its
        // Services are written below.
        Start();
        frmMain = form.get();
        freeList = std::make_unique<TfrmSub4>();
        frmSub4 = freeList.get();
        schedule = std::make_unique<TfrmSub5>();
        frmSub5 = schedule.get();
        html = std::make_unique<TfrmHTML>();
        frmHTML = html.get();
        // Twitter calls go to the fake's API and warm-up addresses, signed with the fixture's
        // consumer key and secret.
        form->Services.twitterApi = twitter.apiAddress();
        form->Services.warmUpPortal = twitter.warmUpAddress();
        form->Services.oauthConsumerKey = kKeys.consumerKey;
        form->Services.oauthConsumerSecret = kKeys.consumerSecret;
        // Connects the run and search handlers to the window's controls as start-up does; the flow
        // tests click bGetMv_Y and b2 and need these handlers in place.
        run::ConnectRunHandlers(RunViewOf(*form));
        ConnectVideoSearches(SearchViewOf(*form));
    }

    // Adds an account row holding the fake's token and secret. The name is added to cboSelectTID
    // through SjisToQString, as the row keeps names as byte strings.
    void AddAccount(const std::string& user = "alice") {
        TIDRow row;
        row.userName = user;
        row.accessToken = kKeys.token;
        row.tokenSecret = kKeys.tokenSecret;
        AppendTIDRow(form->LvTIDItiran, row);
        form->cboSelectTID->addItem(platform::SjisToQString(user));
        // Selecting the last item makes the account just added the current one, even when others
        // were added earlier.
        form->cboSelectTID->setCurrentIndex(form->cboSelectTID->count() - 1);
    }

    // With select false the row is only appended and the current row is left as it was.
    void AddBlog(const SiteRow& row, bool select = true) {
        QTreeWidgetItem* item = AppendSiteRow(form->LvSiteItiran, row);
        if (select)
            form->LvSiteItiran->setCurrentItem(item);
    }

    // A blog row with set placeholder address and login data, for tests that only need a blog of
    // the given kind.
    static SiteRow BlogOfKind(const std::string& kind) {
        SiteRow row;
        row.kind = kind;
        row.blogUrl = "http://blog.localhost:9/";
        row.loginId = "writer";
        row.blogId = "b1";
        return row;
    }

    // Runs the action once the HTML dialog is shown.
    void WhenHtmlShown(std::function<void()> action) {
        // Polls every 10 ms instead of waiting on a signal. The timer is parented to the form, so
        // it is freed with the form even if the dialog never appears.
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, form.get(), [this, poll, action = std::move(action)] {
            // Keeps polling until the dialog is visible. The timer is stopped and scheduled for
            // deletion before the action runs, so the action runs once.
            if (!html->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start(10);
    }
};
