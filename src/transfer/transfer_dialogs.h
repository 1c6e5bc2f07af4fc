#pragma once
// The transfer dialogs: "DlgWrite" in either direction with its progress bar, and
// "DlgWriteDone" after a good write.
#include <cstdint>

#include "files/backups.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "radio/radio.h"

// Clone the radio's image into (or out of) the 1984 bytes at image. True on success.
bool ReadFromRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);
bool WriteToRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);
// A read as ReadFromRadio makes it, whose image is then kept in the backups folder as a backup
// of the kind when the Options menu says so, before anything changes it.
bool ReadFromRadioWithBackup(CRadio& radio, platform::Window* owner, std::uint8_t* image,
                             BackupKind kind);

// The data set's side of a clone, shared by the menu commands and the console: a read lands in
// TransferBuffer and only a complete one replaces RadioBuffer, stamped as data from the radio;
// a write sends a copy of RadioBuffer. True on success.
bool ReceiveIntoRadioBuffer(CRadio& radio, platform::Window* owner);
bool SendRadioBuffer(CRadio& radio, platform::Window* owner);

// Each ends with 0 for success (OK in the completion dialog) and -1 otherwise.
std::intptr_t DLGPROCREAD(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCWRITE(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCWRITEDONE(platform::Dialog& dialog, const platform::Message& message);
