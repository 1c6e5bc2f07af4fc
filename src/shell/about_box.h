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

std::intptr_t DLGPROCABOUT(platform::Dialog& dialog, const platform::Message& message);

// Puts the key's value into the control and returns 1; 0 when the block lacks the key (or
// there is no block) and the control keeps its template text.
int ShowVersionString(platform::Dialog& dialog, int id, const std::string& key);
