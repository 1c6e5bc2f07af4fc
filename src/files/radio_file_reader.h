#pragma once
// Reading radio files of either form into a data block: CRadio::ReadRadioFile, the same for
// those who also want to know the form, and the same from bytes already read.
#include <cstdint>
#include <span>
#include <string>

#include "files/dos_radio_file.h"
#include "platform/window.h"

class CRadio;

// CRadio::ReadRadioFile, which also tells the form the file was taken for. The file is read
// once, so a pipe or a FIFO works.
int ReadRadioFileOfForm(const CRadio& radio, platform::Window* owner, std::uint8_t* buffer,
                        const std::string& path, RadioFileForm& form);

// Reads the bytes of a radio file of either form into a data block. "" when they are this
// radio's data; else the message that refuses them (path is the file named in it), and the
// block is left as it was.
std::string ReadRadioData(std::span<const std::uint8_t> file, std::uint8_t* buffer,
                          const std::string& modelCode, const std::string& path);
