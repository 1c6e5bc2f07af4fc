#pragma once
// What a screen reader hears of a dialog. Controls without a text of their own are named by the
// label that goes with them on the screen; buttons inside a group box are described by its
// caption. The owner-drawn meters speak as progress bars and the help window as a window.
#include <QString>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace platform::qt {

struct AccessibleText {
    QString name;         // empty: the control's own text names it
    QString description;  // the caption of the group box around it
};

// One entry for each control of the template, in its order. texts[i] is what control i shows
// now (a label's text may be set while the dialog is open).
std::vector<AccessibleText> AccessibleTexts(const DialogTemplate& resource,
                                            const std::vector<std::string>& texts);

// Teaches QAccessible the program's own kinds of window; called once by the host.
void InstallAccessibleKinds();

}  // namespace platform::qt
