#pragma once
#include "radio/radio.h"

void RunImport(CRadio& radio);
void ChooseExportFile(CRadio& radio);
