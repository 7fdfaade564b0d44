#include "tests/gui/twitter/pin_flow_fixture.h"

#include "platform/quit_requested.h"
#include "tests/support/once_when.h"

#include <QElapsedTimer>

#include <cstdint>

namespace {

// Program time that runs as usual until a quit is requested and then stands still, until whatever
// still waits on it has read it `patience` times: a pause that ignores the quit shows as `outlived`.
class ClockThatStopsAtQuit {
  public:
    static constexpr int kPatience = 200;

    ClockThatStopsAtQuit() {
        real.start();
        platform::SetTickSourceForTests([this] { return Read(); });
    }
    ~ClockThatStopsAtQuit() { platform::SetTickSourceForTests({}); }
    ClockThatStopsAtQuit(const ClockThatStopsAtQuit&) = delete;
    ClockThatStopsAtQuit& operator=(const ClockThatStopsAtQuit&) = delete;

    bool outlived = false;

  private:
    std::uint32_t Read() {
        const auto now =
            static_cast<std::uint32_t>(static_cast<double>(real.elapsed()) / platform::TimeScale());
        if (!platform::QuitRequested())
            return stoppedAt = now;
        if (++readsAfterQuit < kPatience)
            return stoppedAt;
        outlived = true;
        return now + 1000000;
    }

    QElapsedTimer real;
    std::uint32_t stoppedAt = 0;
    int readsAfterQuit = 0;
};

using PinFlowQuit = PinFlowFixture;

// The browser window's page waits and pauses hear a quit: the flow ends at once and loads no further page.
TEST_F(PinFlowQuit, AQuitDuringAPagesSettlingEndsTheFlowWithNoFurtherRequest) {
    // The settling pause in real length, so that the quit surely falls into it.
    platform::SetTimeScaleForTests(1);
    CreateDialogs();
    OpenForAdding(QStringLiteral("bob"), QStringLiteral("pa ss"));
    ClockThatStopsAtQuit clock;
    // The first page has come (the sign-out's top page, or the sign-in page when that one did not load):
    // its settling pause follows.
    std::size_t pageRequestsAtQuit = 0;
    OnceWhen(
        frmSUB1, [] { return frmSub2->flgNavComp; },
        [&] {
            pageRequestsAtQuit = web.requests().size();
            platform::SetQuitRequested(true);
        });

    frmSUB1->bGetToken->click();
    const bool outlived = clock.outlived;
    platform::SetQuitRequested(false);

    EXPECT_FALSE(outlived) << "a pause went on after the quit";
    std::string asked;
    for (const fakes::RecordedRequest& request : web.requests())
        asked += request.method + " " + request.target + "\n";
    EXPECT_EQ(web.requests().size(), pageRequestsAtQuit) << asked;
    EXPECT_EQ(pinAsked, 0);
    EXPECT_EQ(twitter.tokenRequests().size(), 1u);
    EXPECT_TRUE(frmSUB1->eAT->text().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(frmSUB1->bGetToken->isEnabled());
}

} // namespace
