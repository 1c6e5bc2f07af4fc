#pragma once
// The transfer dialogs: "DlgWrite" in either direction with its progress bar, and
// "DlgWriteDone" after a good write.
#include <cstdint>

#include "files/backups.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"
#include "transfer/clone_session.h"

// Clone the radio's image into (or out of) the 1984 bytes at image. True on success.
bool ReadFromRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image);
bool WriteToRadio(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image);
// The two halves of WriteToRadio: the write dialog alone, and the completion dialog that tells
// the user to remove the cable (shown after a read-back that still needs it).
bool WriteImage(CRadio& radio, ClonePort& port, platform::Window* owner, std::uint8_t* image);
void ShowWriteDone(CRadio& radio, platform::Window* owner);
// A read as ReadFromRadio makes it, whose image is then kept in the backups folder as a backup
// of the kind when the Options menu says so, before anything changes it.
bool ReadFromRadioWithBackup(CRadio& radio, ClonePort& port, platform::Window* owner,
                             std::uint8_t* image, BackupKind kind);

// The data set's side of a clone, shared by the menu commands and the console: a read lands in
// a new data set in TransferBuffer, and only a complete one replaces the data, its file name and
// its history (TakeReceivedData), stamped as data from the radio;
// a write sends a copy of RadioBuffer, without the completion dialog. True on success.
bool ReceiveIntoRadioBuffer(CRadio& radio, ClonePort& port, platform::Window* owner);
bool SendRadioBuffer(CRadio& radio, ClonePort& port, platform::Window* owner);

// Each ends with 0 for success (OK in the completion dialog) and -1 otherwise. The transfer
// dialogs run on the session their entry operation made for them.
std::intptr_t DLGPROCREAD(CloneSession& session, platform::Dialog& dialog,
                          const platform::Message& message);
std::intptr_t DLGPROCWRITE(CloneSession& session, platform::Dialog& dialog,
                           const platform::Message& message);
std::intptr_t DLGPROCWRITEDONE(CRadio& radio, platform::Dialog& dialog,
                               const platform::Message& message);
