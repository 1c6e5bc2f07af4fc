#include "resources/dialogs.h"

// The settings panel that fills the main window's client area.
const platform::DialogTemplate DlgMain{"DlgMain", "", 221, 218, true, {}};
