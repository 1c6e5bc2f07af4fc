#pragma once
// Cancel and Help never check a field. A mouse click on a button takes the focus first, so the
// field's focus loss would reach its check before the click, and a refusal would pull the focus
// back before the click could cancel. A field's focus loss to Cancel or Help is therefore held
// back: it is reported when the focus moves on from there to another control, and forgotten
// when the focus comes back to the field or the dialog ends. Both dialog implementations follow
// their focus through one of these.
namespace platform {

class HeldFocusLoss {
  public:
    // The focus moves from control `from` (an edit field when fromField) to control `to`.
    // Returns the edit field whose focus loss is to be reported now, or 0 for none.
    int moved(int from, bool fromField, int to);

  private:
    int held_ = 0;
};

}  // namespace platform
