#include "platform/headless/dialog_runner.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/clock.h"

namespace platform {
namespace {

// Nothing sleeps longer than this before the platform takes its events again, so bytes that
// arrive are taken from the device soon.
constexpr std::int64_t kLongestSleepMs = 10;

}  // namespace

void RunUntilEnded(HeadlessHost& host, HeadlessDialog& dialog,
                   const std::function<void()>& afterStep) {
    Clock& clock = platform::clock();
    std::map<int, std::int64_t> due;  // timer id -> when it ticks next
    std::int64_t wait = 0;
    while (!dialog.ended()) {
        if (wait > 0)
            clock.sleep(static_cast<int>(wait));
        else
            clock.pause();
        dialog.deliverPosted();
        const std::int64_t now = clock.milliseconds();
        const auto timers = dialog.timers();  // a tick may start or stop timers
        std::erase_if(due, [&](const auto& entry) { return !timers.contains(entry.first); });
        for (const auto& [id, period] : timers) {
            auto [next, fresh] = due.try_emplace(id, now + period);
            if (fresh || now < next->second) continue;
            next->second = now + period;
            host.tick(dialog, id);
        }
        if (afterStep) afterStep();
        wait = kLongestSleepMs;
        for (const auto& [id, next] : due) wait = std::min(wait, next - clock.milliseconds());
    }
}

}  // namespace platform
