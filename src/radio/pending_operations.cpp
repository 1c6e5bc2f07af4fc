// Operations of subsystems that are not built yet. Each does nothing (or reports nothing done)
// until its subsystem supplies the real one in its own folder and removes it from here.
#include "radio/c640.h"

// Merge.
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

// Printing.
void C640::PrintChannels() {}

// Commands of subsystems not built yet.
#include "print/print_listing.h"

void PrintListing(CRadio&, platform::Window*) {}
