#pragma once
// The transfer dialogs: "DlgWrite" in either direction with its progress bar, and
// "DlgWriteDone" after a good write; and the data set's side of a clone, which the menu
// commands run in these dialogs and the console on its driver.
#include <cstdint>
#include <functional>

#include "files/backups.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"
#include "transfer/clone_session.h"
#include "transfer/transfer_values.h"

// How one transfer of the 1984 bytes at image is run for the user, to its verdict: in the
// transfer dialog on the desktop, by the transfer driver on the console.
using TransferRun =
    std::function<TransferVerdict(TransferDirection direction, std::uint8_t* image)>;
// The transfer dialog, over the owner.
TransferRun InTransferDialog(CRadio& radio, ClonePort& port, platform::Window* owner);

// Clone the radio's image into (or out of) the 1984 bytes at image in the transfer dialog; the
// write is followed by the completion dialog. True on success.
bool ReadFromRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image);
bool WriteToRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image);
// The completion dialog that tells the user to remove the cable (shown after a read-back that
// still needs it).
void ShowWriteDone(CRadio& radio, platform::Window* owner);
// A read as the run makes it, whose image is then kept in the backups folder as a backup of the
// kind when the Options menu says so, before anything changes it; a backup that fails is told
// over the owner.
bool ReadFromRadioWithBackup(CRadio& radio, const TransferRun& run, platform::Window* owner,
                             std::uint8_t* image, BackupKind kind);

// The data set's side of a clone, shared by the menu commands and the console: a read lands in
// a new data set in TransferBuffer, and only a complete one replaces the data, its file name and
// its history (TakeReceivedData), stamped as data from the radio;
// a write sends a copy of RadioBuffer, without the completion dialog. True on success.
bool ReceiveIntoRadioBuffer(CRadio& radio, const TransferRun& run, platform::Window* owner);
bool SendRadioBuffer(CRadio& radio, const TransferRun& run);

// Each ends with 0 for success (OK in the completion dialog) and -1 otherwise. The transfer
// dialogs run on the session their entry operation made for them, and show where it stands.
std::intptr_t DLGPROCREAD(CloneSession& session, platform::Dialog& dialog,
                          const platform::Message& message);
std::intptr_t DLGPROCWRITE(CloneSession& session, platform::Dialog& dialog,
                           const platform::Message& message);
std::intptr_t DLGPROCWRITEDONE(CRadio& radio, platform::Dialog& dialog,
                               const platform::Message& message);
