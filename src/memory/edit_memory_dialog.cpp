// The edit dialog's procedure: OK, Next and Previous store the channel, Cancel leaves it; and
// the commands that edit a VFO or call channel on their own.
#include <array>
#include <cstring>
#include <memory>

#include "memory/edit_memory.h"
#include "memory/frequency_fields.h"
#include "model/channel_messages.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

using Record = std::array<std::uint8_t, layout::kRecordSize>;

// The memory list, when the edit dialog was opened from it.
platform::Dialog* OpenMemoryList(platform::Dialog& dialog) {
    auto* owner = dynamic_cast<platform::Dialog*>(dialog.parent());
    return owner && owner->caption() == DlgListMemory.caption ? owner : nullptr;
}

// Rewrites the list line of a channel and selects the line of another (or the same) one.
void ShowInMemoryList(CRadio& radio, platform::Dialog& dialog, int index, int selected) {
    platform::Dialog* list = OpenMemoryList(dialog);
    if (!list) return;
    list->setRedraw(IdcChannelList, false);
    radio.ShowChannelLine(*list, IdcChannelList, radio.data.TransferBuffer, index);
    list->setSelection(IdcChannelList, selected);
    list->setRedraw(IdcChannelList, true);
}

int DuplexFromDialog(const platform::Dialog& dialog) {
    const int checked = CheckedDuplex(dialog);
    return checked == kNoDuplex ? DuplexSimplex : checked;
}

// The stored record with what the dialog's controls say in place of its fields: the tone as
// stored when none is selected, the skip bit as stored, and the half-kHz bit as given.
Record RecordFromDialog(CRadio& radio, const platform::Dialog& dialog, const std::uint8_t* stored,
                        bool halfKhz) {
    Record copy;
    const int tone = dialog.selection(IdcEncodeTone);
    const int toneMode = dialog.isChecked(IdcToneDecode)   ? ToneSquelch
                         : dialog.isChecked(IdcToneEncode) ? ToneEncode
                                                           : ToneOff;
    StoreChannelValues(
        radio, copy.data(),
        {radio.ParseFrequency(dialog.text(IdcReceive)), DuplexFromDialog(dialog),
         radio.ParseFrequency(dialog.text(IdcOffset)),
         tone >= 0 ? static_cast<std::uint8_t>(tone) : stored[record::kToneByte], toneMode,
         (stored[record::kFlagsByte] & record::kSkipBit) != 0, dialog.isChecked(IdcFm), halfKhz});
    return copy;
}

Record RecordFromDialog(CRadio& radio, const platform::Dialog& dialog, const std::uint8_t* stored) {
    return RecordFromDialog(radio, dialog, stored,
                            (stored[record::kFlagsByte] & record::kHalfKhzBit) != 0);
}

// An OK that leaves the controls as they were when the channel was shown stores nothing, so
// that a record the dialog would write differently (a simplex offset other than the band's, a
// tone outside the table) is kept as it came.
bool SameAsShown(const EditMemoryState& state, Record record) {
    record[record::kFlagsByte] &= ~record::kSkipBit;  // the skip box counts on its own
    return record == state.shownRecord;
}

void ShowChannel(EditMemoryState& state, platform::Dialog& dialog, int index) {
    state.currentIndex = index;
    CRadio& radio = state.radio;
    if (radio.InitEditDialog(dialog, index, state) != 0) return;
    StartFrequencyWork(state, dialog);
    state.shownRecord = RecordFromDialog(radio, dialog, EditedRecord(radio, index));
    state.shownRecord[record::kFlagsByte] &= ~record::kSkipBit;
}

// Rebuilds the stored record from the dialog when it differs from it and the user changed
// something. The modulation takes part in the comparison, so that a change of AM or FM alone
// is stored too. Returns whether the record changed.
bool StoreRecord(CRadio& radio, const EditMemoryState& state, platform::Dialog& dialog,
                 std::uint8_t* stored) {
    if (const int tone = dialog.selection(IdcDecodeTone); tone >= 0)
        radio.SetDecodeTone(state.currentIndex, tone);
    const Record copy = RecordFromDialog(radio, dialog, stored);
    if (std::memcmp(copy.data(), stored, copy.size()) == 0 || SameAsShown(state, copy))
        return false;
    const Record rebuilt = RecordFromDialog(radio, dialog, stored, state.steps.rxHalfStep);
    std::memcpy(stored, rebuilt.data(), rebuilt.size());
    return true;
}

// Stores the dialog into the current channel. Returns whether the channel changed, or -1 when
// the receive frequency is refused and the dialog stays as it is.
int StoreChannel(EditMemoryState& state, platform::Dialog& dialog) {
    CRadio& radio = state.radio;
    const int index = state.currentIndex;
    const Khz receive = radio.ParseFrequency(dialog.text(IdcReceive));
    // Enter presses OK without the field losing the focus first, so a frequency off the steps
    // is refused here too, and the half-kHz flag is taken from the frequency being stored.
    if (radio.IsInBand(receive) && ReceiveRefused(state, dialog, receive)) return -1;
    radio.CheckFrequency(receive, state.steps);
    if (!radio.IsInBand(receive)) {
        // Memory channel 1 and the VFOs and call channels must stay programmed.
        if (index <= 0) {
            ShowFieldError(state, dialog, kReceiveRequiredMessage, IdcReceive);
            return -1;
        }
        // An empty or out-of-band receive frequency is how the user blanks a channel.
        if (!radio.IsChannelUsed(state.radio.data.TransferBuffer, index)) return 0;
        radio.ClearChannel(state.radio.data.TransferBuffer, index);
        return 1;
    }

    const bool memory = index >= 0;
    bool changed = false;
    if (memory) {
        const bool skip = dialog.isChecked(IdcSkip);
        changed = !radio.IsChannelUsed(state.radio.data.TransferBuffer, index) ||
                  skip != (radio.IsChannelSkipped(state.radio.data.TransferBuffer, index) != 0);
        radio.SetChannelUsed(state.radio.data.TransferBuffer, index, 1);
        radio.SetChannelSkip(state.radio.data.TransferBuffer, index, skip);
    }
    std::uint8_t* stored = EditedRecord(radio, index);
    changed |= StoreRecord(radio, state, dialog, stored);
    if (memory) {
        const std::string comment = dialog.text(IdcComment).substr(0, layout::kCommentMaxLength);
        if (comment != ChannelCommentText(radio, state.radio.data.TransferBuffer, index)) {
            changed = true;
            radio.SetChannelComment(state.radio.data.TransferBuffer, index, comment);
        }
    }
    if (changed) {
        radio.lastEdit.encoderToneIndex = stored[record::kToneByte];
        radio.lastEdit.decoderToneIndex = radio.GetDecodeTone(index);
    }
    return changed;
}

// OK, Next and Previous: store the channel, then close or go on to the neighbour.
void OnStore(EditMemoryState& state, platform::Dialog& dialog, int button) {
    const int step = button == IdcNext ? 1 : button == IdcPrevious ? -1 : 0;
    const int target = state.currentIndex + step;
    if (step && (target < 0 ||
                 target >= UsableChannelCount(state.radio, state.radio.data.TransferBuffer))) {
        platform::host().beep();
        return;
    }
    if (RefusalStands(state, dialog)) return;
    const int changed = StoreChannel(state, dialog);
    if (changed < 0) return;
    if (state.currentIndex < 0) {
        dialog.end(0);  // a VFO or call channel
        return;
    }
    ShowInMemoryList(state.radio, dialog, state.currentIndex, target);
    if (step)
        ShowChannel(state, dialog, target);
    else
        dialog.end(changed);
}

void ShowEditHelp(const EditMemoryState& state, platform::Dialog& dialog) {
    const int context = state.currentIndex < 0 ? HelpEditVfo : HelpEditMemory;
    state.radio.ShowHelpTopic(dialog, context);
}

std::intptr_t OnCommand(EditMemoryState& state, platform::Dialog& dialog,
                        const platform::Command& command) {
    if (const std::uint8_t* record = EditedRecord(state.radio, state.currentIndex);
        record && OnFrequencyCommand(state, dialog, command, record))
        return 1;
    if (command.notify != platform::Notify::Clicked) return 0;
    switch (command.id) {
        // The two boxes can only say: no tone, encode, or encode and decode.
        case IdcToneEncode:
            if (!dialog.isChecked(IdcToneEncode)) dialog.setCheck(IdcToneDecode, false);
            return 1;
        case IdcToneDecode:
            if (dialog.isChecked(IdcToneDecode)) dialog.setCheck(IdcToneEncode, true);
            return 1;
        case platform::IDOK:
        case IdcNext:
        case IdcPrevious:
            OnStore(state, dialog, command.id);
            return 1;
        case platform::IDCANCEL:
            dialog.end(-1);
            return 1;
        case platform::IDHELP:
            ShowEditHelp(state, dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

std::intptr_t DLGPROCEDITMEMORY(EditMemoryState& state, platform::Dialog& dialog,
                                const platform::Message& message) {
    if (const auto* init = std::get_if<platform::InitDialog>(&message)) {
        CenterDialog(dialog);
        ShowChannel(state, dialog, static_cast<int>(init->param));
        return 0;  // the focus is in the receive field already
    }
    if (const auto* command = std::get_if<platform::Command>(&message))
        return OnCommand(state, dialog, *command);
    if (const auto* scroll = std::get_if<platform::VerticalScroll>(&message);
        scroll && scroll->id == IdcOffsetSpinner) {
        OnOffsetSpinner(state, dialog, scroll->code);
        return 1;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    return 0;
}

platform::DialogProc EditMemoryProcedure(CRadio& radio) {
    return [state = std::make_shared<EditMemoryState>(radio)](platform::Dialog& dialog,
                                                              const platform::Message& message) {
        return DLGPROCEDITMEMORY(*state, dialog, message);
    };
}

std::intptr_t RunEditMemoryDialog(CRadio& radio, platform::Window* owner, int index) {
    return platform::host().runModal(owner, DlgEditMemory, EditMemoryProcedure(radio), index);
}

// The one way an edit of a single channel, VFO or call channel reaches radio.data.RadioBuffer: only
// a real change is committed, so that OK without a change leaves the data unmodified.
int CRadio::EditMemory(platform::Window* owner, int index) {
    data.CopyRadioToTransfer();
    const std::intptr_t result = RunEditMemoryDialog(*this, owner, index);
    if (result >= 0) CommitTransferIfChanged(true);
    return static_cast<int>(result);
}

void CRadio::EditVhfCall(platform::Window* owner) {
    EditMemory(owner, CallVhf);
}
void CRadio::EditUhfCall(platform::Window* owner) {
    EditMemory(owner, CallUhf);
}
