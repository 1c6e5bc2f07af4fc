#pragma once
// Writing a data block as a radio file of either form, through the atomic save, with the
// failure reported in a message box.
#include <cstdint>
#include <string>

#include "files/dos_radio_file.h"
#include "platform/window.h"

class CRadio;

// 1 when the whole file was written; 0 when it was not (reported, the old file untouched).
int WriteRadioFile(const CRadio& radio, platform::Window* owner, const std::uint8_t* block,
                   const std::string& path, RadioFileForm form);
