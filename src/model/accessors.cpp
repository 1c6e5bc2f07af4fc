// Where a channel index leads in a data block: records, decode tones, comments, the edit mark.
#include <algorithm>
#include <cstring>

#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "radio/c640.h"

namespace {

constexpr int kNoTone = 8;  // 88.5 Hz, what a record without a tone byte of its own offers

// Names and comments are one line of text wherever they are shown or written: a control
// character (a line break, a tab) from a file becomes a blank. A zero ends the text, as in the
// slot. The slot is zero already.
void CopyText(std::uint8_t* slot, const std::string& text, std::size_t length) {
    for (std::size_t i = 0; i < length && text[i] != 0; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        slot[i] = c < ' ' || c == 0x7f ? ' ' : c;
    }
}

}  // namespace

int CRadio::ChannelCount(const std::uint8_t* buffer) {
    return buffer[56] | (buffer[57] << 8);
}

std::uint8_t* CRadio::ChannelRecord(std::uint8_t* buffer, int index) {
    return ImageOf(buffer) + layout::kRecordSize * index;
}

std::uint8_t* CRadio::SpecialRecord(std::uint8_t* buffer, int index) {
    const SpecialChannel* special = FindSpecialChannel(index);
    return special ? ImageOf(buffer) + special->recordOffset : nullptr;
}

namespace {
std::uint8_t* DecodeToneByte(DataSet& data, int index) {
    if (index >= 0 && index < layout::kChannelCount)
        return ImageOf(data.TransferBuffer) + layout::kDecodeToneTable + index;
    const SpecialChannel* special = FindSpecialChannel(index);
    return special ? ImageOf(data.TransferBuffer) + special->toneOffset : nullptr;
}
}  // namespace

int CRadio::GetDecodeTone(int index) {
    const std::uint8_t* tone = DecodeToneByte(data, index);
    return tone ? *tone : kNoTone;
}

void CRadio::SetDecodeTone(int index, int value) {
    if (std::uint8_t* tone = DecodeToneByte(data, index)) *tone = static_cast<std::uint8_t>(value);
}

std::uint8_t* CRadio::ChannelComment(std::uint8_t* buffer, int index) {
    return buffer + layout::kCommentOffset + layout::kCommentSize * CommentSlot(index);
}

void CRadio::SetChannelComment(std::uint8_t* buffer, int index, const std::string& text) {
    std::uint8_t* slot = ChannelComment(buffer, index);
    const std::size_t length = std::min<std::size_t>(text.size(), layout::kCommentMaxLength);
    std::memset(slot, 0, layout::kCommentSize);
    CopyText(slot, text, length);
}

std::string ChannelCommentText(CRadio& radio, std::uint8_t* buffer, int index) {
    const char* slot = reinterpret_cast<const char*>(radio.ChannelComment(buffer, index));
    return std::string(slot, strnlen(slot, layout::kCommentMaxLength));
}

std::string ChannelNameText(const std::uint8_t* buffer, int index) {
    const char* slot =
        reinterpret_cast<const char*>(buffer + layout::kNameOffset + layout::kNameSize * index);
    return std::string(slot, strnlen(slot, layout::kNameMaxLength));
}

void SetChannelName(std::uint8_t* buffer, int index, const std::string& text) {
    std::uint8_t* slot = buffer + layout::kNameOffset + layout::kNameSize * index;
    std::memset(slot, 0, layout::kNameSize);
    CopyText(slot, text, std::min<std::size_t>(text.size(), layout::kNameMaxLength));
}

bool CRadio::CommitTransferIfChanged(bool channelsEdited) {
    if (!data.TransferDiffersFromRadio()) return false;
    if (channelsEdited) ClearEditMark(data.TransferBuffer);
    data.CopyTransferToRadio();
    file.modified = true;
    data.RecordDataChange();
    return true;
}

void CRadio::ClearEditMark(std::uint8_t* buffer) {
    ImageOf(buffer)[layout::kEditMark] = 0;
}

// This model keeps no list order of its own: every channel has the comment slot of its index.
int CRadio::CommentSlot(int index) {
    return index;
}
