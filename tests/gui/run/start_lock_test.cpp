#include "tests/gui/main_fixture.h"

#include "app/application_forms.h"
#include "platform/single_instance.h"


namespace {

class StartLock : public MainWindowFixture {
  protected:
    void TearDown() override {
        unsetenv("QUORVEL_RUNTIME_DIR");
        MainWindowFixture::TearDown();
    }
};

} // namespace

TEST_F(StartLock, UnusableRuntimeFolderIsToldWithItsReasonAndNothingStarts) {
    // A plain file where the runtime folder should be: no lock file can be made under it.
    WriteAll(config / "runtime", "not a folder");
    setenv("QUORVEL_RUNTIME_DIR", (config / "runtime" / "quorvel").c_str(), 1);
    platform::SingleInstance instance("EX_QuorvelLockTest");

    EXPECT_EQ(StartApplication(instance), StartOutcome::LockUnavailable);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("ロックファイル")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QString::fromStdString((config / "runtime" / "quorvel").string())));
    EXPECT_TRUE(messages.front().contains(QStringLiteral("途中にフォルダーでないものがあります")))
        << messages.front().toStdString();
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_FALSE(instance.isHeld());
}

TEST_F(StartLock, AnotherHolderIsNoFailureAndShowsNothing) {
    TempFolder runtime;
    setenv("QUORVEL_RUNTIME_DIR", runtime.path().c_str(), 1);
    platform::SingleInstance holder("EX_QuorvelLockTest");
    ASSERT_TRUE(holder.tryAcquire());
    platform::SingleInstance second("EX_QuorvelLockTest");

    EXPECT_EQ(StartApplication(second), StartOutcome::AnotherInstanceRuns);

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(second.unavailableReason(), "");
    EXPECT_EQ(frmMain, nullptr);
}
