/*
 * Runs the cable test and words its result. ShowCableTest opens the port, lets TestCableOn run the
 * model query in a session of its own, closes the port and shows the text for the outcome.
 */
#include "transfer/cable_test.h"

#include <ranges>

#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "transfer/transfer_sequences.h"
#include "transfer/transfer_steps.h"

namespace {

constexpr const char* kCableTestCaption = "Test Cable";

// How to put the radio in clone mode: the read dialog's instructions before its OK line.
std::string CloneModeSteps() {
    std::string steps;
    // Each step begins with its own line break, so the list can follow directly on the colon of
    // the message.
    for (const std::string& line : InstructionTexts(TransferDirection::Read).lines)
        if (line != kReadInstruction) steps += "\n  " + line;
    return steps;
}

}  // namespace

std::string CableTestText(LinkCheck check) {
    switch (check) {
        case LinkCheck::NoEcho:
            return "The cable does not echo: it is not connected, or the wrong port is chosen.";
        case LinkCheck::NoAnswer:
            return "The cable echoes, but the radio does not answer: it is not in clone mode, "
                   "or is off. To enter clone mode:" +
                   CloneModeSteps();
        case LinkCheck::Answers:
            break;
    }
    return "The cable echoes; the radio answers as KV-640.";
}

LinkCheck TestCableOn(CRadio& radio, ClonePort& port, platform::Window* owner,
                      std::int64_t limitMs) {
    // The session works on the image in TransferBuffer, not on the one in RadioBuffer.
    CloneSession session(radio, port, ImageOf(radio.data.TransferBuffer));
    session.owner = owner;
    // The limit becomes a point in time shared by all waits: at clock 10000 a limit of 500 ends
    // them at 10500.
    if (limitMs > 0) session.waitsEndMs = platform::clock().milliseconds() + limitMs;
    return TestCable(session);
}

void ShowCableTest(CRadio& radio, ClonePort& port, platform::Window* owner) {
    if (!port.PortForTransfer(owner, kCloneLineSettings)) return;
    const LinkCheck check = TestCableOn(radio, port, owner);
    // Closed before the message box, so the port is not held while the user reads the result.
    port.ClosePort();
    platform::host().messageBox(owner, CableTestText(check), kCableTestCaption,
                                platform::Icon::None, platform::Buttons::Ok);
}
