#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "resources/version_block.h"

// Help > About: the program's description, version, legal notice and the maker's lines, read
// from the program's version block.
void ShowAbout(platform::Window* owner);
// The same box over another block; an empty one stands for a build without version texts.
void ShowAbout(platform::Window* owner, VersionBlock block);

// The box's procedure over the block it shows, for one run of the box.
platform::DialogProc AboutProcedure(VersionBlock block);
std::intptr_t DLGPROCABOUT(VersionBlock block, platform::Dialog& dialog,
                           const platform::Message& message);

// Puts the key's value into the control and returns 1; 0 when the block lacks the key (or
// there is no block) and the control keeps its template text.
int ShowVersionString(platform::Dialog& dialog, VersionBlock block, int id, const std::string& key);
