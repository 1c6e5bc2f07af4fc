/*
 * Holds the process-wide host pointer, which must be set before host() is called.
 */
#include "platform/host.h"

#include <cassert>

namespace platform {
namespace {
Host* current = nullptr;
}

Host& host() {
    assert(current && "no platform host installed");
    return *current;
}

void setHost(Host* h) {
    current = h;
}

}  // namespace platform
