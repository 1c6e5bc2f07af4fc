#pragma once
// Reading radio files of either form into a data block: CRadio::ReadRadioFile, and the form of a
// file for those who want to tell it.
#include <cstdint>
#include <span>
#include <string>

#include "files/dos_radio_file.h"

// Reads the bytes of a radio file of either form into a data block. "" when they are this
// radio's data; else the message that refuses them (path is the file named in it), and the
// block is left as it was.
std::string ReadRadioData(std::span<const std::uint8_t> file, std::uint8_t* buffer,
                          const std::string& modelCode, const std::string& path);

// The form ReadRadioFile takes the file for (Standard also for a file that cannot be read).
RadioFileForm FormOfRadioFile(const std::string& path, const std::string& modelCode);
