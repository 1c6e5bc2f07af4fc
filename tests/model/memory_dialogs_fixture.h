#pragma once
// A new data set, and the memory list and edit dialogs run with scripts playing the user.
#include <functional>
#include <string>

#include "platform/headless/headless_windows.h"
#include "support/radio_fixture.h"

using platform::HeadlessDialog;
using Script = std::function<void(HeadlessDialog&)>;

class MemoryDialogTest : public RadioTest {
  protected:
    MemoryDialogTest();

    // Memory > View with the list played by the script.
    void RunList(const Script& play);
    // The edit dialog on TransferBuffer as the list would open it; returns its result.
    std::intptr_t RunEdit(int index, const Script& play);

    // The record of a channel or special index, as "14 60 10 00 06 00 08 40".
    std::string Record(const std::uint8_t* block, int index);
    // Writes a record (8 bytes as text) into RadioBuffer and TransferBuffer.
    void Program(int index, const std::string& bytes);
};
