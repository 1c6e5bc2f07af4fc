#include "transfer/transfer_steps.h"

#include <algorithm>
#include <cstddef>

#include "platform/dialog_template.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "transfer/transfer_sequences.h"

namespace {

void TickRead(CloneSession& session) {
    if (!session.radio.OnReadTimer(session)) session.radio.OnReadNotify(session, kNotifyReceived);
}

void NotifyRead(CloneSession& session, std::uint32_t flags) {
    session.radio.OnReadNotify(session, flags);
}

void TickWrite(CloneSession& session) {
    if (session.echoBusy) return;
    if (!session.endFrameSent) session.radio.SendNextFrame(session);
    if (!session.echoBusy) session.radio.OnWriteNotify(session, kNotifyReceived);
}

void NotifyWrite(CloneSession& session, std::uint32_t flags) {
    if (!session.echoBusy) session.radio.OnWriteNotify(session, flags);
}

// What each direction does on OK, on a tick and on a notification, in the order of
// TransferDirection.
struct DirectionSteps {
    void (CRadio::*start)(CloneSession&);
    void (*tick)(CloneSession&);
    void (*notify)(CloneSession&, std::uint32_t);
};
constexpr DirectionSteps kSteps[] = {
    {&CRadio::StartRead, TickRead, NotifyRead},
    {&CRadio::StartWrite, TickWrite, NotifyWrite},
};

const DirectionSteps& StepsOf(TransferDirection direction) {
    return kSteps[static_cast<std::size_t>(direction)];
}

// The caption and the shown labels of a dialog template, in its order.
TransferTexts TextsOf(const platform::DialogTemplate& resource) {
    TransferTexts texts{resource.caption, {}};
    for (const auto& control : resource.controls)
        if (control.kind == platform::ControlKind::Label && !(control.style & platform::Hidden))
            texts.lines.push_back(control.text);
    return texts;
}

}  // namespace

void StartTransfer(CloneSession& session, TransferDirection direction) {
    if (session.startRunning || session.ended()) return;
    (session.radio.*StepsOf(direction).start)(session);
}

// While the start sequence waits for a byte it reads the port itself, and the next tick polls
// again. Every tick looks for the device, so a pulled cable ends the transfer at once.
void TickTransfer(CloneSession& session, TransferDirection direction) {
    if (session.waitingForByte || (!TransferPort(session) && EndIfCableGone(session))) return;
    if (session.listening) StepsOf(direction).tick(session);
}

void NotifyTransfer(CloneSession& session, TransferDirection direction, std::uint32_t flags) {
    if (!session.waitingForByte) StepsOf(direction).notify(session, flags);
}

TransferProgress ProgressOf(const CloneSession& session) {
    return ProgressAt(session.streamPos, kProgressMaximum);
}

TransferTexts InstructionTexts(TransferDirection direction) {
    TransferTexts texts = TextsOf(DlgWrite);
    if (direction == TransferDirection::Write) return texts;
    texts.caption = kReadCaption;
    std::ranges::replace(texts.lines, DlgWrite.control(IdcSendText)->text,
                         std::string(kReadInstruction));
    return texts;
}

TransferTexts WriteDoneTexts() {
    return TextsOf(DlgWriteDone);
}
