#pragma once
// Plays a headless dialog in real time, as a console program shows one: its timers tick at
// their periods by the clock, the messages posted to it are delivered, and in between the clock
// sleeps until the next tick, letting the platform take its device events first.
#include <functional>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"

namespace platform {

// Returns once the dialog has ended. afterStep runs after every round, e.g. to show progress
// or to give up.
void RunUntilEnded(HeadlessHost& host, HeadlessDialog& dialog,
                   const std::function<void()>& afterStep = {});

}  // namespace platform
