#pragma once
// The transfer dialogs: "DlgWrite" in either direction with its progress bar, and
// "DlgWriteDone" after a good write.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/window.h"
#include "radio/radio.h"

// Clone the radio's image into (or out of) the 1984 bytes at image. True on success.
bool ReadFromRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);
bool WriteToRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);

// Each ends with 0 for success (OK in the completion dialog) and -1 otherwise.
std::intptr_t DLGPROCREAD(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCWRITE(platform::Dialog& dialog, const platform::Message& message);
std::intptr_t DLGPROCWRITEDONE(platform::Dialog& dialog, const platform::Message& message);
