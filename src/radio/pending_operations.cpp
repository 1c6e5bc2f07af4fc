// Operations of subsystems that are not built yet. Each does nothing (or reports nothing done)
// until its subsystem supplies the real one in its own folder and removes it from here.
#include "radio/c640.h"

// Import, export and merge.
int C640::StoreImportedChannel(const ImportEntry&, int) {
    return 0;
}
void CRadio::MergeFromFile() {}
void CRadio::MergeChannels(std::uint8_t*) {}
int CRadio::CountMergeSelection(platform::Dialog&) {
    return 0;
}
int CRadio::IsMergeCandidate(int) {
    return 0;
}
int CRadio::IsMergeableChannel(int) {
    return 0;
}
const char* CRadio::MergeSourceName(int) {
    return "";
}
const char* CRadio::MergeSourceComment(int) {
    return "";
}
const std::uint8_t* CRadio::MergeSourceRecord(int) {
    return nullptr;
}
int CRadio::LoadMergeSource() {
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

// Commands of subsystems not built yet.
#include "exchange/exchange_commands.h"

void RunImport(CRadio&) {}
void ChooseExportFile(CRadio&) {}
