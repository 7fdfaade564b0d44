#include "platform/net/curl_socket_pump.h"
#include "platform/net/transfer_run.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace platform {
namespace {

// One transfer on its own multi handle, driven by socket notifiers and timers: whichever loop runs on
// this thread (the wait's own, or a dialog's nested inside it) moves it on and judges its clock.
class EventLoopTransfer {
  public:
    EventLoopTransfer(CURL* easy, const TransferWaitHook& hook, const TransferClock& clock)
        : easy_(easy), hook_(hook), clock_(clock), multi_(curl_multi_init()),
          pump_(std::make_unique<CurlSocketPump>(multi_, [this] { takeDone(); })) {
        hookTimer_.setSingleShot(true);
        clockTimer_.setSingleShot(true);
        QObject::connect(&hookTimer_, &QTimer::timeout, [this] { askHook(); });
        QObject::connect(&clockTimer_, &QTimer::timeout, [this] { judgeClock(); });
    }

    ~EventLoopTransfer() {
        curl_multi_remove_handle(multi_, easy_);
        pump_.reset();
        curl_multi_cleanup(multi_);
    }

    EventLoopTransfer(const EventLoopTransfer&) = delete;
    EventLoopTransfer& operator=(const EventLoopTransfer&) = delete;

    TransferEnd run() {
        curl_multi_add_handle(multi_, easy_);
        if (hook_)
            hookTimer_.start(kWaitHookInterval);
        clockTimer_.start(clock_.untilOverdue());
        if (!ended_)
            loop_.exec();
        // The loop was ended under the wait (the application quits): the transfer is given up.
        if (!ended_)
            finish([this] { end_.abandoned = true; });
        return end_;
    }

  private:
    template <typename Mark> void finish(Mark mark) {
        mark();
        ended_ = true;
        hookTimer_.stop();
        clockTimer_.stop();
        curl_multi_remove_handle(multi_, easy_);
        loop_.quit();
    }

    void takeDone() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (!ended_ && message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                const CURLcode result = message->data.result;
                finish([this, result] { end_.result = result; });
            }
        }
    }

    void askHook() {
        const bool giveUp = hook_();
        // The answer may have come while the hook ran: it stands.
        if (ended_)
            return;
        if (giveUp)
            finish([this] { end_.abandoned = true; });
        else
            hookTimer_.start(kWaitHookInterval);
    }

    void judgeClock() {
        // What has come is read before the clock is judged.
        pump_->catchUp();
        if (ended_)
            return;
        if (clock_.overdue())
            finish([this] { end_.overdue = true; });
        else
            clockTimer_.start(clock_.untilOverdue());
    }

    CURL* easy_;
    const TransferWaitHook& hook_;
    const TransferClock& clock_;
    CURLM* multi_;
    std::unique_ptr<CurlSocketPump> pump_;
    QEventLoop loop_;
    QTimer hookTimer_;
    QTimer clockTimer_;
    TransferEnd end_;
    bool ended_ = false;
};

} // namespace

TransferEnd RunOnEventLoop(CURL* easy, const TransferWaitHook& hook, const TransferClock& clock) {
    EventLoopTransfer transfer(easy, hook, clock);
    return transfer.run();
}

bool OnEventLoopThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace platform
