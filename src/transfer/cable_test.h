#pragma once
// The cable test: the start sequence's model query sent on its own. Its echo tells whether the
// cable is there, its reply whether a radio in clone mode is at the other end.
#include <cstdint>
#include <string>

#include "platform/window.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"
#include "transfer/clone_session.h"

enum class LinkCheck { NoEcho, NoAnswer, Answers };

// Empties the receive queue, then sends the model query; the port is the session's, open.
LinkCheck TestCable(CloneSession& session);
// What the user is told of the result.
std::string CableTestText(LinkCheck check);
// The test on the open port, with a session of its own; the messages of its waits belong to
// owner. A limit (ms, 0 for none) bounds the whole test: a wait still going then gives up.
LinkCheck TestCableOn(CRadio& radio, ClonePort& port, platform::Window* owner,
                      std::int64_t limitMs = 0);
// Radio > Test Cable...: the port opened for the test, the test, the port closed again and the
// result in a message box.
void ShowCableTest(CRadio& radio, ClonePort& port, platform::Window* owner);
