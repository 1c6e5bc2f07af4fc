// Operations of subsystems that are not built yet. Each does nothing (or reports nothing done)
// until its subsystem supplies the real one in its own folder and removes it from here.
#include "radio/c640.h"

// Import and export.
int C640::StoreImportedChannel(const ImportEntry&, int) {
    return 0;
}
int CRadio::FindFreeBlock(const std::uint8_t*, int& length) {
    length = 0;
    return -1;
}
int CRadio::CountFreeFrom(const std::uint8_t*, int, int) {
    return 0;
}
int CRadio::IsImportFrequencyValid(Khz) {
    return 0;
}
void CRadio::TrimRight(std::string&) {}
int C640::ExportChannels(const std::string&) {
    return 0;
}

// Printing.
void C640::PrintChannels() {}

// Commands of subsystems not built yet.
#include "exchange/exchange_commands.h"
#include "print/print_listing.h"

void RunImport(CRadio&) {}
void ChooseExportFile(CRadio&) {}
void PrintListing(CRadio&, platform::Window*) {}
