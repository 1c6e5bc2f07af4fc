#include "platform/headless/dialog_runner.h"

#include <cstdint>
#include <map>

#include "platform/clock.h"

namespace platform {

void RunUntilEnded(HeadlessHost& host, HeadlessDialog& dialog,
                   const std::function<void()>& afterStep) {
    Clock& clock = platform::clock();
    std::map<int, std::int64_t> due;  // timer id -> when it ticks next
    while (!dialog.ended()) {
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
    }
}

}  // namespace platform
