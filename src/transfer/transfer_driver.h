#pragma once
// A transfer run without a window, as the console runs it: a session of its own, the transfer
// timer ticking by the clock, and the port's notifications taken between the ticks. Its
// messages and questions are the platform's message boxes, owned by no window; what it shows is
// up to its caller, which reads the session's progress and verdict.
#include <cstdint>
#include <functional>

#include "radio/radio.h"
#include "transfer/clone_port.h"
#include "transfer/clone_session.h"
#include "transfer/transfer_values.h"

class TransferDriver {
  public:
    // Arms the port for the transfer; without one the transfer has failed at once.
    TransferDriver(CRadio& radio, ClonePort& port, std::uint8_t* image,
                   TransferDirection direction);
    ~TransferDriver();  // the port's calls end with the driver
    TransferDriver(const TransferDriver&) = delete;
    TransferDriver& operator=(const TransferDriver&) = delete;

    CloneSession& session() { return session_; }
    // OK: the start sequence, until it is through or has stopped.
    void start();
    // Takes the notifications and the ticks as they come, until the verdict; afterRound runs
    // after every round, where the caller shows the progress or ends the transfer.
    TransferVerdict run(const std::function<void()>& afterRound);

  private:
    CloneSession session_;
    TransferDirection direction_;
    int arrivals_ = 0;  // arrival calls of the port not yet taken
};
