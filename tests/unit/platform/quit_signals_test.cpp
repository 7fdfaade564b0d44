#include "platform/quit_signals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// A signal taken before Listen() waits in the pipe and is delivered once, by the event loop, after it.
TEST(QuitSignals, SignalsWaitUntilListenThenArriveThroughTheEventLoop) {
    platform::QuitSignals quitSignals;
    std::vector<int> received;
    QEventLoop loop;
    QObject::connect(&quitSignals, &platform::QuitSignals::received, &loop, [&](int signalNumber) {
        received.push_back(signalNumber);
        if (received.size() == 2)
            loop.quit();
    });
    ASSERT_EQ(::raise(SIGHUP), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());

    ASSERT_EQ(::raise(SIGTERM), 0);
    quitSignals.Listen();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM}));
}

// Ctrl-C and Ctrl-\ in the terminal that started the program end it like a service manager's SIGTERM
// or a lost terminal's SIGHUP: through the event loop, never by the default action.
TEST(QuitSignals, EveryQuitSignalArrivesInsteadOfEndingTheProcess) {
    const std::vector<int> quitSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
    platform::QuitSignals listener;
    std::vector<int> received;
    QEventLoop loop;
    QObject::connect(&listener, &platform::QuitSignals::received, &loop, [&](int signalNumber) {
        received.push_back(signalNumber);
        if (received.size() == quitSignals.size())
            loop.quit();
    });
    listener.Listen();
    for (int signalNumber : quitSignals)
        ASSERT_EQ(::raise(signalNumber), 0);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(received, quitSignals);
}

} // namespace
