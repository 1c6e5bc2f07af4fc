#pragma once
// The far end of a serial line on a pseudo-terminal, as the radio's side of the cable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A new pseudo-terminal in raw mode: its master end, which does not block, and the device a
// port opens.
int OpenPtyMaster(std::string& device);
// What the master end has received, waiting up to a second for count bytes.
std::vector<std::uint8_t> ReadFromMaster(int master, std::size_t count);
