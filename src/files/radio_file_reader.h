#pragma once
// Reading radio files of either form into a data block: CRadio::ReadRadioFile, and the form of a
// file for those who want to tell it.
#include <string>

#include "files/dos_radio_file.h"

// The form ReadRadioFile takes the file for (Standard also for a file that cannot be read).
RadioFileForm FormOfRadioFile(const std::string& path, const std::string& modelCode);
