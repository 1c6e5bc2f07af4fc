#pragma once
#include <string>

#include "exchange/import_settings.h"
#include "platform/picture.h"
#include "radio/radio.h"

// The file dialogs' name for the comma-delimited files, which the import reads and the export
// writes.
inline constexpr const char* kCommaDelimitedFiles = "Comma delimited (*.csv)";

// File > Import, on the settings the program keeps from one import to the next.
void RunImport(CRadio& radio, ImportSettings& settings);
void ChooseExportFile(CRadio& radio);
// Writes an export file whole, never leaving a part of it in place of an older file; a failure
// is reported in a message box. 1 when written.
int SaveExportText(CRadio& radio, const std::string& text, const std::string& path);
// Writes the band map of RadioBuffer, over the plan of the region chosen, as an SVG or PNG
// file; a failure is reported as for an export. 1 when written.
int ExportBandMap(CRadio& radio, const std::string& path, platform::PictureFormat format);
