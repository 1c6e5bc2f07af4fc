#pragma once
#include <QWidget>

#include "platform/file_dialog.h"

namespace platform::qt {

// The Open and Save As dialogs on QFileDialog, the same on every system.
FileDialogResult ChooseFile(QWidget* parent, const FileDialogRequest& request);

}  // namespace platform::qt
