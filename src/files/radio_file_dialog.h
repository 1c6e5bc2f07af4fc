#pragma once
// The Open and Save As dialogs as the file commands set them up: the radio file filters, the
// data directory, the extension.
#include "platform/file_dialog.h"
#include "radio/radio.h"

platform::FileDialogRequest RadioFileDialog(platform::FileDialogRequest::Kind kind,
                                            const CRadio& radio);
