#pragma once
// Every dialog template of the program, for what must hold of each of them.
#include <span>

#include "platform/dialog_template.h"

std::span<const platform::DialogTemplate* const> AllDialogTemplates();
