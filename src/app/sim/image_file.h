#pragma once
// The virtual radio's memory on disk: a radio file of either form in, a standard radio file out.
#include <cstdint>
#include <string>

#include "radio/radio.h"

// Fills block (a whole data block) from the radio file at path; false on failure, with the
// reason in error or already shown by the radio.
bool LoadRadioFile(CRadio& radio, const std::string& path, std::uint8_t* block, std::string& error);
// Writes block as a standard radio file, replacing path only once the whole file is written.
bool SaveRadioFile(const std::string& path, const std::uint8_t* block, std::string& error);
