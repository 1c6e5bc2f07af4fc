#include "transfer/transfer_dialogs.h"

#include <optional>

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

namespace {

using SessionProcedure = std::intptr_t (*)(CloneSession&, platform::Dialog&,
                                           const platform::Message&);

// Runs the transfer dialog with a session of its own, for this one transfer; afterwards
// neither the progress bar nor the port's calls outlive it. True for a dialog ended with 0.
bool RunTransferDialog(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image,
                       SessionProcedure procedure) {
    CloneSession session(radio, port, image);
    const auto result = platform::host().runModal(
        owner, DlgWrite,
        [&session, procedure](platform::Dialog& dialog, const platform::Message& message) {
            return procedure(session, dialog, message);
        },
        0);
    StopSerialNotifications(session);
    return result == 0;
}

// What both directions do alike: Cancel and close, Help, the bar's painting. The procedure's
// result for one of these, nothing for any other message.
std::optional<std::intptr_t> HandleCommon(CloneSession& session, platform::Dialog& dialog,
                                          const platform::Message& message, int helpContext) {
    if (const auto* draw = std::get_if<platform::DrawItem>(&message)) {
        if (draw->id != IdcProgressBar || !draw->canvas) return 0;  // the platform paints it
        session.progress.ProgressDraw(*draw->canvas);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    const bool cancel = std::holds_alternative<platform::CloseRequest>(message) ||
                        (command && command->id == platform::IDCANCEL);
    if (cancel) {
        session.radio.DisarmTransfer(session, dialog, nullptr);
        EndTransfer(session, dialog, -1);
        return 1;
    }
    if (command && command->id == platform::IDHELP) {
        session.radio.ShowHelpTopic(dialog, helpContext);
        return 1;
    }
    return std::nullopt;
}

bool IsTick(const platform::Message& message) {
    const auto* tick = std::get_if<platform::TimerTick>(&message);
    return tick && tick->timerId == kTransferTimer;
}

// An OK while the start sequence runs (it waits with the window live) starts nothing more.
bool IsOk(const CloneSession& session, const platform::Message& message) {
    const auto* command = std::get_if<platform::Command>(&message);
    return command && command->id == platform::IDOK && !session.startRunning;
}

// Whether a tick or a notification comes while the start sequence waits for a byte; it
// reads the port itself then, and the next tick polls again.
bool DuringByteWait(const CloneSession& session, const platform::Message& message) {
    return session.waitingForByte &&
           (IsTick(message) || std::holds_alternative<platform::SerialNotify>(message));
}

}  // namespace

bool ReadFromRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image) {
    return RunTransferDialog(radio, port, owner, image, DLGPROCREAD);
}

bool WriteImage(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image) {
    return RunTransferDialog(radio, port, owner, image, DLGPROCWRITE);
}

void ShowWriteDone(CRadio& radio, platform::Window* owner) {
    platform::host().runModal(
        owner, DlgWriteDone,
        [&radio](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCWRITEDONE(radio, d, m);
        },
        0);
}

bool WriteToRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image) {
    if (!WriteImage(radio, port, owner, image)) return false;
    ShowWriteDone(radio, owner);
    return true;
}

bool ReadFromRadioWithBackup(CRadio& radio, ClonePort& port, platform::Window* owner,
                             std::uint8_t* image, BackupKind kind) {
    if (!ReadFromRadio(radio, port, owner, image)) return false;
    if (SafetyEnabled(radio, SafetyOption::BackupReads))
        BackupRadioImage(radio, owner, image, kind);
    return true;
}

bool ReceiveIntoRadioBuffer(CRadio& radio, ClonePort& port, platform::Window* owner) {
    WriteNewDataSet(radio, radio.data.TransferBuffer);
    if (!ReadFromRadioWithBackup(radio, port, owner, ImageOf(radio.data.TransferBuffer),
                                 BackupKind::Read))
        return false;
    radio.data.CopyTransferToRadio();
    TakeReceivedData(radio);
    return true;
}

bool SendRadioBuffer(CRadio& radio, ClonePort& port, platform::Window* owner) {
    radio.data.CopyRadioToTransfer();
    return WriteImage(radio, port, owner, ImageOf(radio.data.TransferBuffer));
}

std::intptr_t DLGPROCREAD(CloneSession& session, platform::Dialog& dialog,
                          const platform::Message& message) {
    CRadio& radio = session.radio;
    if (DuringByteWait(session, message)) return 1;
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        dialog.setCaption("Get Data From Radio");
        dialog.setText(IdcSendText, "Click OK to Receive data from radio.");
        session.progress.ProgressInit(dialog, IdcProgressBar, kProgressMaximum);
        if (!radio.ArmTransfer(session, dialog)) EndTransfer(session, dialog, -1);
        dialog.focusControl(platform::IDOK);
        return 0;
    }
    if (const auto handled = HandleCommon(session, dialog, message, HelpReadDialog))
        return *handled;
    if (IsOk(session, message)) {
        radio.StartRead(session, dialog);
        return 1;
    }
    if (IsTick(message)) {
        if (!radio.OnReadTimer(session, dialog))
            radio.OnReadNotify(session, dialog, kNotifyReceived);
        return 1;
    }
    if (const auto* notify = std::get_if<platform::SerialNotify>(&message)) {
        radio.OnReadNotify(session, dialog, notify->events);
        return 1;
    }
    return 0;
}

std::intptr_t DLGPROCWRITE(CloneSession& session, platform::Dialog& dialog,
                           const platform::Message& message) {
    CRadio& radio = session.radio;
    if (DuringByteWait(session, message)) return 1;
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        session.progress.ProgressInit(dialog, IdcProgressBar, kProgressMaximum);
        if (!radio.ArmTransfer(session, dialog)) EndTransfer(session, dialog, -1);
        return 1;
    }
    if (const auto handled = HandleCommon(session, dialog, message, HelpWriteDialog))
        return *handled;
    if (IsOk(session, message)) {
        radio.StartWrite(session, dialog);
        return 1;
    }
    if (IsTick(message)) {
        if (session.echoBusy) return 1;
        if (!session.endFrameSent) radio.SendNextFrame(session);
        if (!session.echoBusy) radio.OnWriteNotify(session, dialog, kNotifyReceived);
        return 1;
    }
    if (const auto* notify = std::get_if<platform::SerialNotify>(&message)) {
        if (!session.echoBusy) radio.OnWriteNotify(session, dialog, notify->events);
        return 1;
    }
    return 0;
}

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
