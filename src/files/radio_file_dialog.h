#pragma once
// The Open and Save As dialogs as the file commands set them up: the radio file filters, the
// data directory, the extension.
#include "platform/file_dialog.h"
#include "radio/radio.h"

// The main window's caption: the program title and the data's file name, marked with a leading
// "*" while the data has changes not saved.
std::string DataCaption(const CRadio& radio, bool unsaved);

platform::FileDialogRequest RadioFileDialog(platform::FileDialogRequest::Kind kind,
                                            const CRadio& radio);
