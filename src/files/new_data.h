#pragma once
// New data sets: the one File > New makes, and the one a read from the radio makes. A read's is
// built aside and replaces the current data, its file name and its history only once the read is
// complete, so a cancelled or failed read leaves everything as it was.
#include <cstdint>
#include <string>

#include "radio/radio.h"

// Writes a new data set into the block: the header, the default image, nothing else.
void WriteNewDataSet(CRadio& radio, std::uint8_t* block);

// The data has no file of its own: "NONAME.kvf" in the caption, Save asks for a name.
void NameUntitled(CRadio& radio);
// The same under another title (a backup's name), which Save still asks to confirm.
void NameUntitledAs(CRadio& radio, const std::string& title);

// RadioBuffer holds a complete read: it becomes the data, untitled and unsaved, with a history
// that starts at it. Save As then offers a name of its own (NewReceivedName), never the name of
// the file that was open before.
void TakeReceivedData(CRadio& radio);

