#pragma once

#include "tests/gui/main_fixture.h"

#include "tests/unit/schedule/schedule_test_support.h"

#include "schedule/bulk_add_dialog.h"
#include "schedule/due_time_picker.h"
#include "schedule/schedule_time.h"
#include "schedule/schedule_window.h"

#include <QComboBox>
#include <QTimer>

#include <functional>
#include <memory>

// The main window with the schedule window, its date-time dialog and the bulk-add dialog as the
// program's global forms; a fixed wall clock and a scripted generator.
class ScheduleWindowFixture : public MainWindowFixture {
  protected:
    ScheduleScriptedRandom random;
    std::unique_ptr<SharedRandomScope> randomScope;
    std::unique_ptr<TfrmSub5> schedule;
    std::unique_ptr<TfrmDateTime> dateTime;
    std::unique_ptr<TfrmSub6> bulk;

    static schedule::WallSeconds At(int y, int mo, int d, int h, int mi, int s = 0) {
        return schedule::ToWallSeconds({y, mo, d, h, mi, s});
    }
    static schedule::WallSeconds Noon() { return At(2030, 1, 10, 12, 0, 0); }

    void SetUp() override {
        MainWindowFixture::SetUp();
        schedule::SetWallClockForTests([] { return Noon(); });
        randomScope = std::make_unique<SharedRandomScope>(random);
    }

    void TearDown() override {
        frmSub6 = nullptr;
        frmDateTime = nullptr;
        frmSub5 = nullptr;
        frmMain = nullptr;
        bulk.reset();
        dateTime.reset();
        schedule.reset();
        randomScope.reset();
        schedule::SetWallClockForTests({});
        MainWindowFixture::TearDown();
    }

    // Creates the forms in the program's order after the main window.
    void StartForms() {
        Start();
        frmMain = form.get();
        schedule = std::make_unique<TfrmSub5>();
        frmSub5 = schedule.get();
        schedule->postedLog = &form->slPostedLog;
        dateTime = std::make_unique<TfrmDateTime>();
        frmDateTime = dateTime.get();
        bulk = std::make_unique<TfrmSub6>();
        frmSub6 = bulk.get();
    }

    void AddAccounts(const QStringList& names, int selected) {
        form->cboSelectTID->addItems(names);
        form->cboSelectTID->setCurrentIndex(selected);
    }

    std::filesystem::path TweetFile(const std::string& account, const std::string& name) const {
        return program.path() / "tweet" / account / name;
    }

    void WriteTweetFile(const std::string& account, const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(program.path() / "tweet" / account);
        WriteAll(TweetFile(account, name), bytes);
    }

    // Runs the action once the next modal dialog's event loop is running.
    static void WhenModal(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
};
