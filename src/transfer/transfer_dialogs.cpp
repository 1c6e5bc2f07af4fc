/*
 * Runs a clone transfer in a modal dialog and moves the data set through the transfer buffer
 * around it. Each run has its own CloneSession; the dialog procedures pass buttons, timer ticks
 * and port notifications to the shared transfer steps, which leave their verdict in that session.
 * After each message the dialog is matched to the session, so a verdict reached anywhere closes
 * it. The data set functions take the transfer as a TransferRun and so do not depend on the
 * dialog.
 */
#include "transfer/transfer_dialogs.h"

#include <cstddef>

#include "files/backups.h"
#include "files/new_data.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_sequences.h"
#include "transfer/transfer_steps.h"

namespace {

using SessionProcedure = std::intptr_t (*)(CloneSession&, platform::Dialog&,
                                           const platform::Message&);

// What differs between the directions in the dialog, in the order of TransferDirection.
constexpr SessionProcedure kProcedures[] = {DLGPROCREAD, DLGPROCWRITE};
constexpr int kHelpContexts[] = {HelpReadDialog, HelpWriteDialog};

// The enumerator's value is the index into kProcedures and kHelpContexts, so both tables must keep
// the enumeration's order.
std::size_t IndexOf(TransferDirection direction) {
    return static_cast<std::size_t>(direction);
}

// Runs the transfer dialog with a session of its own, for this one transfer; afterwards
// neither the progress bar nor the port's calls outlive it. A dialog closed without a verdict
// was cancelled.
TransferVerdict RunTransferDialog(CRadio& radio, ClonePort& port, platform::Window* owner,
                                  std::uint8_t* image, TransferDirection direction) {
    // The dialog's callback holds this session by reference, which works because runModal returns
    // before the session goes out of scope.
    CloneSession session(radio, port, image);
    const SessionProcedure procedure = kProcedures[IndexOf(direction)];
    platform::host().runModal(
        owner, DlgWrite,
        [&session, procedure](platform::Dialog& dialog, const platform::Message& message) {
            return procedure(session, dialog, message);
        },
        0);
    // EndTransfer has already done this when there is a verdict. It matters when the dialog closed
    // without one, as the port would still hold a handler that refers to the dialog.
    StopSerialNotifications(session);
    return session.verdict.value_or(TransferVerdict{TransferVerdict::Outcome::Cancelled});
}

// The session's messages belong to the dialog, the port's arrival calls become its
// notifications, and its timer ticks while the port is armed.
void InitTransferDialog(TransferDirection direction, CloneSession& session,
                        platform::Dialog& dialog) {
    CenterDialog(dialog);
    if (direction == TransferDirection::Read) {
        dialog.setCaption(kReadCaption);
        dialog.setText(IdcSendText, kReadInstruction);
    }
    // The owner comes first because arming can fail and then shows a message box over it.
    session.owner = &dialog;
    // ArmTransfer hands this handler to the port, so it must be set before the arming below. It
    // only posts a message; the bytes are taken later, in TakeMessage.
    session.onArrival = [&dialog] { dialog.post(platform::SerialNotify{kNotifyReceived}); };
    session.progress.ProgressInit(dialog, IdcProgressBar, kProgressMaximum);
    // Arming resets the progress position, so the bar is set up before it. When arming fails it
    // has already ended the session: no timer starts, and ShowSession closes the dialog at the end
    // of this same message.
    if (session.radio.ArmTransfer(session)) dialog.startTimer(kTransferTimer, kTransferTimerMs);
    dialog.focusControl(platform::IDOK);
}

std::intptr_t TakeCommand(TransferDirection direction, CloneSession& session,
                          platform::Dialog& dialog, int id) {
    switch (id) {
        case platform::IDOK:
            // StartTransfer ignores the call while a start sequence is running or once the session
            // has ended, so a repeated OK does no harm.
            StartTransfer(session, direction);
            return 1;
        case platform::IDCANCEL:
            // Only the verdict is set here, and one that already exists is kept; ShowSession then
            // closes the dialog.
            EndTransfer(session, {TransferVerdict::Outcome::Cancelled});
            return 1;
        case platform::IDHELP:
            session.radio.ShowHelpTopic(dialog, kHelpContexts[IndexOf(direction)]);
            return 1;
    }
    return 0;
}

std::intptr_t TakeMessage(TransferDirection direction, CloneSession& session,
                          platform::Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        InitTransferDialog(direction, session, dialog);
        return 0;
    }
    if (const auto* draw = std::get_if<platform::DrawItem>(&message)) {
        if (draw->id != IdcProgressBar || !draw->canvas) return 0;  // the platform paints it
        session.progress.ProgressDraw(*draw->canvas);
        return 1;
    }
    // Closing the window takes the same path as Cancel, so the session gets its verdict and the
    // port's calls stop.
    if (std::holds_alternative<platform::CloseRequest>(message))
        return TakeCommand(direction, session, dialog, platform::IDCANCEL);
    if (const auto* command = std::get_if<platform::Command>(&message))
        return TakeCommand(direction, session, dialog, command->id);
    const auto* tick = std::get_if<platform::TimerTick>(&message);
    if (tick && tick->timerId == kTransferTimer) {
        TickTransfer(session, direction);
        return 1;
    }
    if (const auto* notify = std::get_if<platform::SerialNotify>(&message)) {
        NotifyTransfer(session, direction, notify->events);
        return 1;
    }
    return 0;
}

// Shows where the session stands: OK while it starts the transfer, and the end once it has
// come.
void ShowSession(const CloneSession& session, platform::Dialog& dialog) {
    // The verdict is checked first, since the button no longer matters once the transfer has
    // ended.
    if (session.verdict) return dialog.end(session.verdict->done() ? 0 : -1);
    // This runs after every message, including a tick each 60 ms, so it acts only when the
    // button's state has to change. Otherwise the focus would keep jumping back to OK while the
    // user is on another button.
    if (dialog.isEnabled(platform::IDOK) == session.startOffered) return;
    dialog.enable(platform::IDOK, session.startOffered);
    if (session.startOffered) dialog.focusControl(platform::IDOK);
}

// Calls can nest: a start sequence waiting for a byte runs the event pump, so Cancel arrives in an
// inner call while the outer one is still inside TakeMessage. The inner call sets the verdict, and
// the outer sequence stops when its wait next checks the session.
std::intptr_t TransferProcedure(TransferDirection direction, CloneSession& session,
                                platform::Dialog& dialog, const platform::Message& message) {
    const std::intptr_t result = TakeMessage(direction, session, dialog, message);
    ShowSession(session, dialog);
    return result;
}

}  // namespace

TransferRun InTransferDialog(CRadio& radio, ClonePort& port, platform::Window* owner) {
    // The radio and the port are captured by reference and must outlive the returned function.
    return [&radio, &port, owner](TransferDirection direction, std::uint8_t* image) {
        return RunTransferDialog(radio, port, owner, image, direction);
    };
}

// Takes no backup, and reduces the verdict to a bool, so a cancelled read and a failed one look
// the same to the caller.
bool ReadFromRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image) {
    return RunTransferDialog(radio, port, owner, image, TransferDirection::Read).done();
}

bool WriteToRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image) {
    if (!RunTransferDialog(radio, port, owner, image, TransferDirection::Write).done())
        return false;
    ShowWriteDone(radio, owner);
    return true;
}

void ShowWriteDone(CRadio& radio, platform::Window* owner) {
    platform::host().runModal(
        owner, DlgWriteDone,
        [&radio](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCWRITEDONE(radio, d, m);
        },
        0);
}

bool ReadFromRadioWithBackup(CRadio& radio, const TransferRun& run, platform::Window* owner,
                             std::uint8_t* image, BackupKind kind) {
    // Leaving here keeps a partial image out of the backups.
    if (!run(TransferDirection::Read, image).done()) return false;
    // The read still counts as successful whatever becomes of the backup.
    if (SafetyEnabled(radio, SafetyOption::BackupReads))
        BackupRadioImage(radio, owner, image, kind);
    return true;
}

bool ReceiveIntoRadioBuffer(CRadio& radio, const TransferRun& run, platform::Window* owner) {
    // The read fills TransferBuffer, so a failed or cancelled one returns below with RadioBuffer
    // untouched.
    WriteNewDataSet(radio, radio.data.TransferBuffer);
    if (!ReadFromRadioWithBackup(radio, run, owner, ImageOf(radio.data.TransferBuffer),
                                 BackupKind::Read))
        return false;
    radio.data.CopyTransferToRadio();
    TakeReceivedData(radio);
    return true;
}

bool SendRadioBuffer(CRadio& radio, const TransferRun& run) {
    // Overwrites whatever TransferBuffer held, such as an earlier read.
    radio.data.CopyRadioToTransfer();
    return run(TransferDirection::Write, ImageOf(radio.data.TransferBuffer)).done();
}

std::intptr_t DLGPROCREAD(CloneSession& session, platform::Dialog& dialog,
                          const platform::Message& message) {
    return TransferProcedure(TransferDirection::Read, session, dialog, message);
}

std::intptr_t DLGPROCWRITE(CloneSession& session, platform::Dialog& dialog,
                           const platform::Message& message) {
    return TransferProcedure(TransferDirection::Write, session, dialog, message);
}

// There is no session behind this dialog, so it ends itself directly instead of through
// ShowSession.
std::intptr_t DLGPROCWRITEDONE(CRadio& radio, platform::Dialog& dialog,
                               const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        return 1;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == platform::IDOK) {
        dialog.end(0);
        return 1;
    }
    if (command->id == platform::IDHELP) {
        radio.ShowHelpTopic(dialog, HelpWriteDone);
        return 1;
    }
    return 0;
}
