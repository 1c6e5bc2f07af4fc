#pragma once
// Reading radio files of either form into a data block: CRadio::ReadRadioFile, and the same for
// those who also want to know the form.
#include <cstdint>
#include <string>

#include "files/dos_radio_file.h"
#include "platform/window.h"

class CRadio;

// CRadio::ReadRadioFile, which also tells the form the file was taken for. The file is read
// once, so a pipe or a FIFO works.
int ReadRadioFileOfForm(const CRadio& radio, platform::Window* owner, std::uint8_t* buffer,
                        const std::string& path, RadioFileForm& form);
