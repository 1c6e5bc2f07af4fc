#pragma once
#include <string>

#include "radio/radio.h"

void RunImport(CRadio& radio);
void ChooseExportFile(CRadio& radio);
// Writes an export file whole, never leaving a part of it in place of an older file; a failure
// is reported in a message box. 1 when written.
int SaveExportText(CRadio& radio, const std::string& text, const std::string& path);
