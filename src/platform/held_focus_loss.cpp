#include "platform/held_focus_loss.h"

#include "platform/dialog.h"

namespace platform {

namespace {
bool LeavesOrAsks(int id) {
    return id == IDCANCEL || id == IDHELP;
}
}  // namespace

int HeldFocusLoss::moved(int from, bool fromField, int to) {
    if (fromField) {
        held_ = LeavesOrAsks(to) ? from : 0;
        return held_ ? 0 : from;
    }
    if (held_ == 0 || LeavesOrAsks(to)) return 0;  // from Cancel to Help still holds it
    const int field = held_;
    held_ = 0;
    return field == to ? 0 : field;
}

}  // namespace platform
