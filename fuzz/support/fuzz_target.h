#pragma once
// What the fuzz targets share. A target is one file fuzz/<name>.cpp that defines
// LLVMFuzzerTestOneInput and may define FuzzSeeds(); fuzz/README.md has the rules.
#include <cstdint>
#include <string>
#include <vector>

#include "radio/c640.h"

struct FuzzSeed {
    std::string name;  // its file name in the corpus
    std::string bytes;
};

// The inputs a target starts from, made by the program's own code. Targets that define no
// FuzzSeeds start from nothing.
std::vector<FuzzSeed> FuzzSeeds();

// The radio object, on a platform without windows whose settings live in memory: nothing a
// target does with it reaches the disk or a screen.
C640& FuzzRadio();

// The data set the program starts with, as a standard file holds it.
std::vector<std::uint8_t> FuzzNewDataSet();

// Stops the run as a crash, so that libFuzzer keeps the input, when a property does not hold.
void FuzzCheck(bool holds, const char* property);
