// Operations of subsystems that are not built yet. Each does nothing (or reports nothing done)
// until its subsystem supplies the real one in its own folder and removes it from here.
#include "radio/c640.h"

// Printing.
void C640::PrintChannels() {}

// Commands of subsystems not built yet.
#include "print/print_listing.h"

void PrintListing(CRadio&, platform::Window*) {}
