#include "transfer/transfer_driver.h"

#include <algorithm>

#include "platform/clock.h"
#include "transfer/transfer_sequences.h"
#include "transfer/transfer_steps.h"

namespace {

// Nothing sleeps longer than this before the platform takes its events again, so bytes that
// arrive are taken from the device soon.
constexpr std::int64_t kLongestSleepMs = 10;

}  // namespace

TransferDriver::TransferDriver(CRadio& radio, ClonePort& port, std::uint8_t* image,
                               TransferDirection direction)
    : session_(radio, port, image), direction_(direction) {
    session_.onArrival = [this] { ++arrivals_; };
    radio.ArmTransfer(session_);
}

TransferDriver::~TransferDriver() {
    StopSerialNotifications(session_);
}

void TransferDriver::start() {
    StartTransfer(session_, direction_);
}

// Each round sleeps until the next tick is due, or lets the platform take its events, then
// takes what came.
TransferVerdict TransferDriver::run(const std::function<void()>& afterRound) {
    platform::Clock& clock = platform::clock();
    std::int64_t nextTick = clock.milliseconds() + kTransferTimerMs;
    std::int64_t wait = 0;
    while (!session_.ended()) {
        if (wait > 0)
            clock.sleep(static_cast<int>(wait));
        else
            clock.pause();
        for (; arrivals_ > 0 && !session_.ended(); --arrivals_)
            NotifyTransfer(session_, direction_, kNotifyReceived);
        if (!session_.ended() && clock.milliseconds() >= nextTick) {
            nextTick = clock.milliseconds() + kTransferTimerMs;
            TickTransfer(session_, direction_);
        }
        afterRound();
        wait = std::min(kLongestSleepMs, nextTick - clock.milliseconds());
    }
    return *session_.verdict;
}
