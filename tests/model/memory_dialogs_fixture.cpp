/*
 * Starts each test from a fresh data set, registers a script under a dialog's name before opening
 * that dialog, and reads or writes single 8-byte records as hex text.
 */
#include "memory_dialogs_fixture.h"

#include <cstring>
#include <sstream>

#include "memory/edit_memory.h"
#include "model/image_map.h"

MemoryDialogTest::MemoryDialogTest() {
    radio->ResetData();
    // RunEdit works on TransferBuffer without the list, so it needs the data too.
    std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
}

void MemoryDialogTest::RunList(const Script& play) {
    ui.whenShown("DlgListMemory", play);
    radio->ShowMemoryList(nullptr);
}

std::intptr_t MemoryDialogTest::RunEdit(int index, const Script& play) {
    ui.whenShown("DlgEditMemory", play);
    return RunEditMemoryDialog(*radio, nullptr, index);
}

namespace {
// A negative index means a special record.
std::uint8_t* RecordIn(CRadio& radio, std::uint8_t* block, int index) {
    return index >= 0 ? radio.ChannelRecord(block, index) : radio.SpecialRecord(block, index);
}
}  // namespace

std::string MemoryDialogTest::Record(const std::uint8_t* block, int index) {
    return Hex(RecordIn(*radio, const_cast<std::uint8_t*>(block), index), 8);
}

void MemoryDialogTest::Program(int index, const std::string& bytes) {
    std::istringstream in(bytes);
    for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer}) {
        in.clear();
        in.seekg(0);
        std::uint8_t* rec = RecordIn(*radio, block, index);
        for (int i = 0; i < 8; ++i) {
            // Read as unsigned, since >> into a uint8_t would take one character, not a hex
            // number.
            unsigned value = 0;
            in >> std::hex >> value;
            rec[i] = static_cast<std::uint8_t>(value);
        }
    }
}
