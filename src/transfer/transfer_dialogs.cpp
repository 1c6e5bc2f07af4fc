#include "transfer/transfer_dialogs.h"

#include <optional>

#include "files/backups.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "transfer/clone_frames.h"
#include "transfer/progress_bar.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_sequences.h"

namespace {

// The stream of one transfer. It lives as long as the program, so a transfer has nothing to
// allocate and no allocation that can fail; frameStream points at it only while a transfer
// dialog runs.
std::uint8_t streamBuffer[frames::kStreamSize];

// Lends the stream to the radio object for one transfer, and afterwards makes sure that
// neither the progress bar nor the port's calls outlive the dialog they belonged to.
class TransferSession {
  public:
    TransferSession(CRadio& radio, std::uint8_t* image) : radio_(radio) {
        radio_.transferImage = image;
        radio_.frameStream = streamBuffer;
    }
    ~TransferSession() {
        ProgressRelease();
        StopSerialNotifications();
        radio_.frameStream = nullptr;
    }
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

  private:
    CRadio& radio_;
};

// The write keeps its end-frame flag in the model.
C640& WriteRadio() {
    return static_cast<C640&>(theRadio());
}

void ShowHelp(platform::Dialog& dialog, int context) {
    platform::host().showHelp(&dialog, theRadio().helpPath,
                              {platform::HelpRequest::Context, context, ""});
}

// What both directions do alike: Cancel and close, Help, the bar's painting. The procedure's
// result for one of these, nothing for any other message.
std::optional<std::intptr_t> HandleCommon(platform::Dialog& dialog,
                                          const platform::Message& message, int helpContext) {
    if (const auto* draw = std::get_if<platform::DrawItem>(&message)) {
        if (draw->id != IdcProgressBar || !draw->canvas) return 0;  // the platform paints it
        ProgressDraw(*draw->canvas);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    const bool cancel = std::holds_alternative<platform::CloseRequest>(message) ||
                        (command && command->id == platform::IDCANCEL);
    if (cancel) {
        theRadio().DisarmTransfer(dialog, nullptr);
        EndTransfer(dialog, -1);
        return 1;
    }
    if (command && command->id == platform::IDHELP) {
        ShowHelp(dialog, helpContext);
        return 1;
    }
    return std::nullopt;
}

bool IsTick(const platform::Message& message) {
    const auto* tick = std::get_if<platform::TimerTick>(&message);
    return tick && tick->timerId == kTransferTimer;
}

// An OK while the start sequence runs (it waits with the window live) starts nothing more.
bool IsOk(const platform::Message& message) {
    const auto* command = std::get_if<platform::Command>(&message);
    return command && command->id == platform::IDOK && !StartSequence::running();
}

// Whether a tick or a notification comes while the start sequence waits for a byte; it
// reads the port itself then, and the next tick polls again.
bool DuringByteWait(const platform::Message& message) {
    return WaitingForByte() &&
           (IsTick(message) || std::holds_alternative<platform::SerialNotify>(message));
}

}  // namespace

bool ReadFromRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image) {
    TransferSession session(radio, image);
    return platform::host().runModal(owner, DlgWrite, DLGPROCREAD, 0) == 0;
}

bool WriteToRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image) {
    bool written = false;
    {
        TransferSession session(radio, image);
        written = platform::host().runModal(owner, DlgWrite, DLGPROCWRITE, 0) == 0;
    }
    if (written) platform::host().runModal(owner, DlgWriteDone, DLGPROCWRITEDONE, 0);
    return written;
}

bool ReadFromRadioWithBackup(CRadio& radio, platform::Window* owner, std::uint8_t* image,
                             BackupKind kind) {
    if (!ReadFromRadio(radio, owner, image)) return false;
    if (SafetyEnabled(SafetyOption::BackupReads)) BackupRadioImage(radio, owner, image, kind);
    return true;
}

bool ReceiveIntoRadioBuffer(CRadio& radio, platform::Window* owner) {
    CopyRadioToTransfer();
    if (!ReadFromRadioWithBackup(radio, owner, ImageOf(TransferBuffer), BackupKind::Read))
        return false;
    CopyTransferToRadio();
    StampReceivedHeader(RadioBuffer);
    return true;
}

bool SendRadioBuffer(CRadio& radio, platform::Window* owner) {
    CopyRadioToTransfer();
    return WriteToRadio(radio, owner, ImageOf(TransferBuffer));
}

std::intptr_t DLGPROCREAD(platform::Dialog& dialog, const platform::Message& message) {
    CRadio& radio = theRadio();
    if (DuringByteWait(message)) return 1;
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        dialog.setCaption("Get Data From Radio");
        dialog.setText(IdcSendText, "Click OK to Receive data from radio.");
        radio.transferStarted = 0;
        radio.streamPos = 0;
        ProgressInit(dialog, IdcProgressBar, kProgressMaximum);
        if (!radio.ArmTransfer(dialog)) EndTransfer(dialog, -1);
        dialog.focusControl(platform::IDOK);
        return 0;
    }
    if (const auto handled = HandleCommon(dialog, message, HelpReadDialog)) return *handled;
    if (IsOk(message)) {
        radio.StartRead(dialog);
        return 1;
    }
    if (IsTick(message)) {
        if (!radio.OnReadTimer(dialog)) radio.OnReadNotify(dialog, kNotifyReceived);
        return 1;
    }
    if (const auto* notify = std::get_if<platform::SerialNotify>(&message)) {
        radio.OnReadNotify(dialog, notify->events);
        return 1;
    }
    return 0;
}

std::intptr_t DLGPROCWRITE(platform::Dialog& dialog, const platform::Message& message) {
    C640& radio = WriteRadio();
    if (DuringByteWait(message)) return 1;
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        ProgressInit(dialog, IdcProgressBar, kProgressMaximum);
        radio.transferStarted = 0;
        radio.streamPos = 0;
        radio.endFrameSent = 0;
        if (!radio.ArmTransfer(dialog)) EndTransfer(dialog, -1);
        return 1;
    }
    if (const auto handled = HandleCommon(dialog, message, HelpWriteDialog)) return *handled;
    if (IsOk(message)) {
        radio.StartWrite(dialog);
        return 1;
    }
    if (IsTick(message)) {
        if (radio.echoBusy) return 1;
        if (!radio.endFrameSent) radio.SendNextFrame();
        if (!radio.echoBusy) radio.OnWriteNotify(dialog, kNotifyReceived);
        return 1;
    }
    if (const auto* notify = std::get_if<platform::SerialNotify>(&message)) {
        if (!radio.echoBusy) radio.OnWriteNotify(dialog, notify->events);
        return 1;
    }
    return 0;
}

std::intptr_t DLGPROCWRITEDONE(platform::Dialog& dialog, const platform::Message& message) {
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
        ShowHelp(dialog, HelpWriteDone);
        return 1;
    }
    return 0;
}
