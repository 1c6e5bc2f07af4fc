// The channel grid's cells, its edits through the edit dialog's rules, and its row operations.
// Unlike the memory list, a channel moved here takes its decode tone along with its record,
// name and comment: a grid row is the whole channel.
#include "memory/channel_grid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "files/data_history.h"
#include "memory/frequency_fields.h"
#include "model/channel_messages.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/frequency_text.h"
#include "model/half_step_flags.h"
#include "model/image_map.h"
#include "model/tone_table.h"
#include "model/undo_history.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/help_contexts.h"

namespace {

using platform::Lower;
using platform::Trimmed;

constexpr std::array<const char*, kGridColumnCount> kHeadings{
    "Channel",     "Receive",     "Duplex", "Offset", "Transmit", "Tone Mode",
    "Encode Tone", "Decode Tone", "Skip",   "FM/AM",  "Name",     "Comment"};

// The texts a cell of a choice accepts, in any letter case; the first is the one shown.
struct Choice {
    const char* text;
    int value;
};
constexpr std::array<Choice, 8> kDuplexChoices{{{"", DuplexSimplex},
                                                {"-", DuplexMinus},
                                                {"+", DuplexPlus},
                                                {"simplex", DuplexSimplex},
                                                {"none", DuplexSimplex},
                                                {"minus", DuplexMinus},
                                                {"plus", DuplexPlus},
                                                {"s", DuplexSimplex}}};
constexpr std::array<Choice, 10> kToneModeChoices{{{"", ToneOff},
                                                   {"T", ToneEncode},
                                                   {"TSql", ToneSquelch},
                                                   {"off", ToneOff},
                                                   {"none", ToneOff},
                                                   {"tone", ToneEncode},
                                                   {"encode", ToneEncode},
                                                   {"sql", ToneSquelch},
                                                   {"E", ToneEncode},
                                                   {"ED", ToneSquelch}}};
constexpr std::array<Choice, 8> kSkipChoices{
    {{"", 0}, {"S", 1}, {"skip", 1}, {"yes", 1}, {"y", 1}, {"x", 1}, {"no", 0}, {"n", 0}}};
constexpr std::array<Choice, 3> kModulationChoices{{{"AM", 0}, {"FM", 1}, {"NFM", 1}}};

template <std::size_t N>
int ChoiceOf(const std::array<Choice, N>& choices, const std::string& text) {
    const std::string wanted = Lower(Trimmed(text));
    for (const Choice& c : choices)
        if (Lower(c.text) == wanted) return c.value;
    return -1;
}

// What a choice cell takes, for the message that refuses another text.
template <std::size_t N>
std::string ChoiceMessage(const char* what, const std::array<Choice, N>& choices) {
    std::string text = std::string(what) + " is one of: ";
    for (std::size_t i = 0; i < N; ++i)
        text +=
            (*choices[i].text ? choices[i].text : "(empty)") + std::string(i + 1 < N ? ", " : ".");
    return text;
}

std::string WithRange(const char* message, const std::string& range) {
    return std::string(message) + "\n" + range;
}

template <std::size_t N>
std::string ChoiceText(const std::array<Choice, N>& choices, int value) {
    for (const Choice& c : choices)
        if (c.value == value) return c.text;
    return "";
}

// A tone typed as "88.5", "100" or a spreadsheet's "88.50", in hundredths of a hertz; -1 for a
// text that is no such number.
int ToneHundredths(const std::string& text) {
    const std::string t = Trimmed(text);
    const auto point = t.find('.');
    const std::string whole = t.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
    while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();
    if (whole.empty() || whole.size() > 4 || fraction.size() > 2) return -1;
    if (!std::ranges::all_of(whole + fraction, [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    fraction.resize(2, '0');
    return std::stoi(whole) * 100 + std::stoi(fraction);
}

std::string ToneText(int index) {
    return IsToneIndex(index) ? ToneValueText(kToneTable[index]) : "";
}

// A cell's text as a field of copied text: a tab or line end in it is a blank.
std::string FieldText(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string WithoutLeadingBlank(const std::string& text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A channel of TransferBuffer as the grid shows and edits it.
struct GridChannel {
    bool used = false;
    Khz receive = 0;
    bool receiveHalf = false;
    int duplex = DuplexSimplex;
    Khz offset = 0;
    bool offsetHalf = false;
    std::int64_t transmit = 0;
    bool transmitHalf = false;
    int toneMode = ToneOff;
    std::uint8_t toneByte = 0;
    int decodeTone = 0;
    bool skip = false;
    bool fm = true;
};

// The half-kHz flags come from the rules, as the edit dialog takes them when it opens.
GridChannel ReadChannel(CRadio& radio, int index) {
    const std::uint8_t* rec = radio.ChannelRecord(radio.data.TransferBuffer, index);
    GridChannel c;
    c.used = radio.IsChannelUsed(radio.data.TransferBuffer, index) != 0;
    c.receive = radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
    HalfStepFlags steps;
    c.receiveHalf = radio.CheckFrequency(c.receive, steps) && steps.rxHalfStep;
    c.offset = radio.DecodeOffset(rec);
    c.offsetHalf = radio.CheckOffsetStep(c.offset, steps) && steps.offsetHalfStep;
    c.duplex = DuplexOf(rec) == 1 ? DuplexSimplex : DuplexOf(rec);
    const std::int64_t receive10 = Tenths(c.receive, c.receiveHalf);
    c.transmit = TransmitByDuplex(c.duplex, receive10, Tenths(c.offset, c.offsetHalf), receive10);
    c.transmitHalf = c.duplex == DuplexSimplex ? c.receiveHalf : c.receiveHalf != c.offsetHalf;
    c.toneMode = ToneModeOf(rec) == 2 ? ToneOff : ToneModeOf(rec);
    c.toneByte = rec[record::kToneByte];
    c.decodeTone = radio.GetDecodeTone(index);
    c.skip = radio.IsChannelSkipped(radio.data.TransferBuffer, index) != 0;
    c.fm = (rec[record::kFlagsByte] & record::kFmBit) != 0;
    return c;
}

// Rebuilds the record as the edit dialog's OK does: a simplex channel keeps its band's
// standard offset, the half-kHz bit follows the receive frequency, and the tones stored last
// preset the next new channel.
void WriteChannel(CRadio& radio, int index, const GridChannel& c) {
    HalfStepFlags steps;
    const bool half = radio.CheckFrequency(c.receive, steps) && steps.rxHalfStep;
    StoreChannelValues(radio, radio.ChannelRecord(radio.data.TransferBuffer, index),
                       {c.receive, c.duplex, c.offset, c.toneByte, c.toneMode, c.skip, c.fm, half});
    radio.SetDecodeTone(index, c.decodeTone);
    radio.lastEdit.encoderToneIndex = c.toneByte;
    radio.lastEdit.decoderToneIndex = c.decodeTone;
}

std::string Padded(std::int64_t number) {
    char text[24];
    std::snprintf(text, sizeof text, "%012lld", static_cast<long long>(number));
    return text;
}

// Texts sort without regard to letter case; empty ones have no key and follow the others.
std::string TextKey(const std::string& text) {
    return Lower(text);
}

bool RowDiffers(const DataSet& data, int index) {
    const auto differs = [&data, index](int offset, int size) {
        const int at = offset + size * index;
        return std::memcmp(data.RadioBuffer + at, data.TransferBuffer + at,
                           static_cast<std::size_t>(size)) != 0;
    };
    return differs(layout::kImageOffset, layout::kRecordSize) ||
           differs(layout::kImageOffset + layout::kDecodeToneTable, 1) ||
           differs(layout::kNameOffset, layout::kNameSize) ||
           differs(layout::kCommentOffset, layout::kCommentSize);
}

using Outcome = ChannelGrid::Outcome;

Outcome Refuse(std::string reason, bool namesText = false) {
    return ChannelGrid::Refusal{.reason = std::move(reason), .namesText = namesText};
}

// The tone table's index of a tone text; the nearest tone is named when the radio lacks it.
Outcome ReadTone(const std::string& text, int& index) {
    const int hundredths = ToneHundredths(text);
    if (hundredths < 0) return Refuse(WithRange("A valid CTCSS tone is required", ToneRangeText()));
    index = hundredths % 10 == 0 ? ToneIndexOf(hundredths / 10) : -1;
    if (index >= 0) return std::nullopt;
    const int nearest = kToneTable[NearestToneIndex((hundredths + 5) / 10)];
    return Refuse(Trimmed(text) + " Hz is not one of the radio's " + std::to_string(kToneCount) +
                      " tones; the nearest is " + ToneValueText(nearest) + " Hz",
                  true);
}

// The rules of the cells that change a programmed channel's values.
Outcome TakeDuplex(CRadio&, GridChannel& c, const std::string& text) {
    if (Lower(Trimmed(text)) == "split")
        return Refuse(
            "A split channel is set by its transmit frequency: type it into the Transmit cell");
    c.duplex = ChoiceOf(kDuplexChoices, text);
    if (c.duplex < 0) return Refuse(ChoiceMessage("Duplex", kDuplexChoices));
    return std::nullopt;
}

Outcome TakeOffset(CRadio& radio, GridChannel& c, const std::string& text) {
    c.offset = radio.ParseFrequency(text);
    if (!radio.CheckOffsetStep(c.offset))
        return Refuse(WithRange(kOffsetMessage, OffsetRangeText()));
    if (c.duplex == DuplexSimplex)
        return Refuse(
            "A simplex channel keeps its band's standard offset: set the Duplex cell first");
    return std::nullopt;
}

Outcome TakeTransmit(CRadio& radio, GridChannel& c, const std::string& text) {
    const TransmitSplit split = SplitFromTransmit(
        radio, c.receive, Tenths(c.receive, c.receiveHalf), radio.ParseFrequencyFine(text));
    if (!radio.CheckOffsetStep(split.offset))
        return Refuse(WithRange(kOffsetMessage, OffsetRangeText()));
    c.duplex = split.duplex;
    c.offset = split.offset;
    return std::nullopt;
}

Outcome TakeToneMode(CRadio&, GridChannel& c, const std::string& text) {
    c.toneMode = ChoiceOf(kToneModeChoices, text);
    if (c.toneMode < 0) return Refuse(ChoiceMessage("Tone Mode", kToneModeChoices));
    return std::nullopt;
}

Outcome TakeEncodeTone(CRadio&, GridChannel& c, const std::string& text) {
    int tone = 0;
    if (Outcome refused = ReadTone(text, tone)) return refused;
    c.toneByte = static_cast<std::uint8_t>(tone);
    return std::nullopt;
}

Outcome TakeDecodeTone(CRadio&, GridChannel& c, const std::string& text) {
    return ReadTone(text, c.decodeTone);
}

Outcome TakeSkip(CRadio&, GridChannel& c, const std::string& text) {
    const int skip = ChoiceOf(kSkipChoices, text);
    if (skip < 0) return Refuse(ChoiceMessage("Skip", kSkipChoices));
    c.skip = skip != 0;
    return std::nullopt;
}

// Outside the AM bands the radio only does FM.
Outcome TakeModulation(CRadio& radio, GridChannel& c, const std::string& text) {
    const int fm = ChoiceOf(kModulationChoices, text);
    if (fm < 0) return Refuse(ChoiceMessage("FM/AM", kModulationChoices));
    if (!fm && radio.ModulationClassOf(c.receive) == FmOnly)
        return Refuse("This frequency is received in FM only");
    c.fm = fm != 0;
    return std::nullopt;
}

using ValueRule = Outcome (*)(CRadio& radio, GridChannel& c, const std::string& text);

// A value of a programmed channel: a blank channel takes none until it has a receive frequency.
template <ValueRule rule>
Outcome OnChannel(CRadio& radio, int row, const std::string& text) {
    GridChannel c = ReadChannel(radio, row);
    if (!c.used) return Refuse(kReceiveRequiredMessage);
    if (Outcome refused = rule(radio, c, text)) return refused;
    WriteChannel(radio, row, c);
    return std::nullopt;
}

// Names and comments belong to any channel, programmed or blank.
Outcome TakeName(CRadio& radio, int row, const std::string& text) {
    const std::string name = Trimmed(text);
    if (name.size() > layout::kNameMaxLength || name.find('\0') != std::string::npos)
        return Refuse("A name holds at most " + std::to_string(layout::kNameMaxLength) +
                      " characters");
    SetChannelName(radio.data.TransferBuffer, row, name);
    return std::nullopt;
}

Outcome TakeComment(CRadio& radio, int row, const std::string& text) {
    if (text.size() > layout::kCommentMaxLength)
        return Refuse("A comment holds at most " + std::to_string(layout::kCommentMaxLength) +
                      " characters");
    radio.SetChannelComment(radio.data.TransferBuffer, row, text);
    return std::nullopt;
}

// A receive frequency programs a blank channel; an empty one blanks the channel, except
// channel 1.
Outcome TakeReceive(CRadio& radio, int row, const std::string& text) {
    GridChannel c = ReadChannel(radio, row);
    const Khz receive = radio.ParseFrequency(text);
    if (receive == 0) {
        if (row == 0) return Refuse(kReceiveRequiredMessage);
        radio.ClearChannel(radio.data.TransferBuffer, row);
        return std::nullopt;
    }
    if (!radio.CheckFrequency(receive))
        return Refuse(WithRange(kFrequencyMessage, ReceiveBandsText()));
    const bool standard = IsStandardOffset(radio, c.receive, c.offset);
    if (!c.used) {
        c = GridChannel{};
        c.toneByte = static_cast<std::uint8_t>(radio.lastEdit.encoderToneIndex);
        c.decodeTone = radio.lastEdit.decoderToneIndex;
    }
    if (!c.used || standard) c.offset = radio.StandardOffset(receive);
    const int modulationClass = radio.ModulationClassOf(receive);
    if (modulationClass != AmOrFm) c.fm = modulationClass == FmOnly;
    c.receive = receive;
    radio.SetChannelUsed(radio.data.TransferBuffer, row, 1);
    WriteChannel(radio, row, c);
    return std::nullopt;
}

struct CellRule {
    int column;
    Outcome (*apply)(CRadio& radio, int row, const std::string& text);
};
constexpr std::array<CellRule, 11> kCellRules{{
    {ColReceive, TakeReceive},
    {ColDuplex, OnChannel<TakeDuplex>},
    {ColOffset, OnChannel<TakeOffset>},
    {ColTransmit, OnChannel<TakeTransmit>},
    {ColToneMode, OnChannel<TakeToneMode>},
    {ColEncodeTone, OnChannel<TakeEncodeTone>},
    {ColDecodeTone, OnChannel<TakeDecodeTone>},
    {ColSkip, OnChannel<TakeSkip>},
    {ColModulation, OnChannel<TakeModulation>},
    {ColName, TakeName},
    {ColComment, TakeComment},
}};

}  // namespace

int ChannelGrid::rowCount() const {
    return UsableChannelCount(radio_, radio_.data.TransferBuffer);
}

std::string ChannelGrid::heading(int column) const {
    return column >= 0 && column < kGridColumnCount ? kHeadings[column] : "";
}

std::string ChannelGrid::cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return "";
    if (column == ColChannel) return radio_.ChannelLabel(radio_.data.TransferBuffer, row);
    if (column == ColName) return ChannelNameText(radio_.data.TransferBuffer, row);
    if (column == ColComment) return ChannelCommentText(radio_, radio_.data.TransferBuffer, row);
    const GridChannel c = ReadChannel(radio_, row);
    if (!c.used) return "";
    switch (column) {
        case ColReceive:
            return WithoutLeadingBlank(FrequencyText(c.receive, c.receiveHalf));
        case ColDuplex:
            return ChoiceText(kDuplexChoices, c.duplex);
        case ColOffset:
            return WithoutLeadingBlank(FrequencyText(c.offset, c.offsetHalf));
        case ColTransmit:
            return WithoutLeadingBlank(FrequencyText(static_cast<Khz>(c.transmit), c.transmitHalf));
        case ColToneMode:
            return ChoiceText(kToneModeChoices, c.toneMode);
        case ColEncodeTone:
            return ToneText(c.toneByte);
        case ColDecodeTone:
            return ToneText(c.decodeTone);
        case ColSkip:
            return ChoiceText(kSkipChoices, c.skip);
        case ColModulation:
            return ChoiceText(kModulationChoices, c.fm);
        default:
            return "";
    }
}

// Numbers sort by value; blank channels have no key, so they follow the programmed ones.
std::string ChannelGrid::sortKey(int row, int column) const {
    if (column == ColChannel) return Padded(row);
    if (column == ColName || column == ColComment) return TextKey(cell(row, column));
    const GridChannel c = ReadChannel(radio_, row);
    if (!c.used) return "";
    switch (column) {
        case ColReceive:
            return Padded(Tenths(c.receive, c.receiveHalf));
        case ColOffset:
            return Padded(Tenths(c.offset, c.offsetHalf));
        case ColTransmit:
            return Padded(10 * c.transmit + 5 * c.transmitHalf);
        case ColEncodeTone:
            return Padded(IsToneIndex(c.toneByte) ? kToneTable[c.toneByte] : 0);
        case ColDecodeTone:
            return Padded(IsToneIndex(c.decodeTone) ? kToneTable[c.decodeTone] : 0);
        default:
            return TextKey(cell(row, column));
    }
}

bool ChannelGrid::isEditable(int row, int column) const {
    return row >= 0 && row < rowCount() && column > ColChannel && column < kGridColumnCount;
}

void ChannelGrid::onEvent(platform::ChannelTable& table, const platform::TableEvent& event) {
    if (const auto* edit = std::get_if<platform::CellEdited>(&event)) editCell(table, *edit);
    if (const auto* drop = std::get_if<platform::RowsDropped>(&event))
        moveRows(table, drop->rows, drop->before);
    if (const auto* request = std::get_if<platform::ActionRequested>(&event))
        act(table, request->action);
}

bool ChannelGrid::isAvailable(platform::TableAction action, bool reordered) const {
    // A move by one place means nothing in a view that shows the channels out of their order.
    const bool moves =
        action == platform::TableAction::MoveUp || action == platform::TableAction::MoveDown;
    return !(moves && reordered);
}

bool ChannelGrid::refused(platform::ChannelTable& table, const std::string& message) {
    if (!message.empty())
        platform::host().messageBox(&table, message, radio_.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
    else
        platform::host().beep();
    return false;
}

// "Channel 12, Encode Tone: 99.9 Hz is not ...": the cell, and its text after the column when
// the reason does not name it.
std::string ChannelGrid::message(const Refusal& refusal) const {
    if (!refusal.cell || refusal.reason.empty()) return refusal.reason;
    std::string where =
        "Channel " + cell(refusal.cell->row, ColChannel) + ", " + heading(refusal.cell->column);
    const std::string text = Trimmed(refusal.text);
    if (!refusal.namesText && !text.empty()) where += " \"" + text + "\"";
    return where + ": " + refusal.reason;
}

bool ChannelGrid::change(platform::ChannelTable& table, const std::function<Outcome()>& apply) {
    radio_.data.CopyRadioToTransfer();
    Outcome refusal = apply();
    if (!refusal && !radio_.IsChannelUsed(radio_.data.TransferBuffer, 0))
        refusal = Refusal{.reason = kChannelOneMessage};
    if (refusal) {
        radio_.data.CopyRadioToTransfer();
        refused(table, message(*refusal));
        return false;
    }
    std::vector<int> changed;
    for (int row = 0; row < rowCount(); ++row)
        if (RowDiffers(radio_.data, row)) changed.push_back(row);
    if (!radio_.CommitTransferIfChanged(true)) return false;
    radio_.BuildChannelSummary(radio_.data.RadioBuffer);
    radio_.data.CopyRadioToTransfer();
    for (std::size_t i = 0; i < changed.size();) {
        std::size_t j = i;
        while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1) ++j;
        table.rowsChanged(changed[i], changed[j]);
        i = j + 1;
    }
    return true;
}

// A new channel starts as the edit dialog starts a blank one: simplex on the band's standard
// offset, the last tones stored, no tone, no skip. A cell typed empty is emptied, as by Delete.
void ChannelGrid::editCell(platform::ChannelTable& table, const platform::CellEdited& edit) {
    change(table, [&] {
        return Trimmed(edit.text).empty() ? clearCell({edit.row, edit.column})
                                          : applyCell(edit.row, edit.column, edit.text);
    });
}

ChannelGrid::Outcome ChannelGrid::applyCell(int row, int column, const std::string& text) {
    const auto rule = std::ranges::find(kCellRules, column, &CellRule::column);
    Outcome outcome = rule == kCellRules.end() ? Refuse("") : rule->apply(radio_, row, text);
    if (outcome) {
        outcome->cell = platform::TableCell{row, column};
        outcome->text = text;
    }
    return outcome;
}

// The dragged rows go, in their order, in front of the row they were dropped on.
void ChannelGrid::moveRows(platform::ChannelTable& table, const std::vector<int>& rows,
                           int before) {
    const int count = rowCount();
    std::vector<bool> moving(static_cast<std::size_t>(count), false);
    for (int row : rows)
        if (row >= 0 && row < count) moving[static_cast<std::size_t>(row)] = true;
    std::vector<int> order;
    std::vector<int> moved;
    for (int row = 0; row < count; ++row)
        if (!moving[static_cast<std::size_t>(row)]) order.push_back(row);
    const auto rest =
        std::ranges::count(moving.begin(), moving.begin() + std::clamp(before, 0, count), false);
    for (int row = 0; row < count; ++row)
        if (moving[static_cast<std::size_t>(row)]) moved.push_back(row);
    if (moved.empty()) return;
    order.insert(order.begin() + rest, moved.begin(), moved.end());
    std::vector<int> placed(moved.size());
    std::iota(placed.begin(), placed.end(), static_cast<int>(rest));
    if (change(table, [&] {
            ReorderChannels(radio_, radio_.data.TransferBuffer, order);
            return std::nullopt;
        }))
        table.selectRows(placed);
}

// Each selected channel changes place with its neighbour; scan edges take part, as in the list.
void ChannelGrid::moveBy(platform::ChannelTable& table, int step) {
    const std::vector<int> rows = table.selectedRows();
    if (rows.empty() || rows.front() + step < 0 || rows.back() + step >= rowCount()) {
        refused(table);
        return;
    }
    std::vector<int> order(static_cast<std::size_t>(rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> placed;
    const auto swapWithNeighbour = [&](int row) {
        std::swap(order[static_cast<std::size_t>(row)],
                  order[static_cast<std::size_t>(row + step)]);
        placed.push_back(row + step);
    };
    if (step < 0)
        std::ranges::for_each(rows, swapWithNeighbour);
    else
        std::for_each(rows.rbegin(), rows.rend(), swapWithNeighbour);
    std::ranges::sort(placed);
    if (change(table, [&] {
            ReorderChannels(radio_, radio_.data.TransferBuffer, order);
            return std::nullopt;
        }))
        table.selectRows(placed);
}

// A blank channel goes in at the current row, which moves down with the channels below it;
// the last memory channel drops out, after a question when it is programmed.
void ChannelGrid::insertBlank(platform::ChannelTable& table) {
    const std::vector<int> rows = table.selectedRows();
    const int last = rowCount() - layout::kScanEdgeCount - 1;
    if (rows.empty() || rows.front() > last) {
        refused(table);
        return;
    }
    const int place = rows.front();
    // A blank in front of channel 1 would leave channel 1 blank.
    if (place == 0) {
        refused(table, kChannelOneMessage);
        return;
    }
    if (radio_.IsChannelUsed(radio_.data.TransferBuffer, last)) {
        const std::string question = LastChannelQuestion(last + 1);
        if (platform::host().messageBox(&table, question, radio_.title, platform::Icon::Question,
                                        platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
    }
    std::vector<int> order(static_cast<std::size_t>(rowCount()));
    std::iota(order.begin(), order.end(), 0);
    for (int j = last; j > place; --j) order[static_cast<std::size_t>(j)] = j - 1;
    if (change(table, [&] {
            ReorderChannels(radio_, radio_.data.TransferBuffer, order);
            radio_.ClearChannel(radio_.data.TransferBuffer, place);
            return std::nullopt;
        }))
        table.selectRows({place});
}

// The selected memory channels go and the channels below close the gap; the last memory
// channels are left blank. The scan edges are never deleted.
void ChannelGrid::deleteRows(platform::ChannelTable& table) {
    const std::vector<int> rows = table.selectedRows();
    const int last = rowCount() - layout::kScanEdgeCount - 1;
    if (rows.empty() || rows.back() > last) {
        refused(table);
        return;
    }
    std::vector<int> order;
    for (int row = 0; row <= last; ++row)
        if (!std::ranges::binary_search(rows, row)) order.push_back(row);
    const int kept = static_cast<int>(order.size());
    for (int row : rows) order.push_back(row);
    for (int row = last + 1; row < rowCount(); ++row) order.push_back(row);
    if (change(table, [&] {
            ReorderChannels(radio_, radio_.data.TransferBuffer, order);
            for (int row = kept; row <= last; ++row)
                radio_.ClearChannel(radio_.data.TransferBuffer, row);
            return std::nullopt;
        }))
        table.selectRows({std::min(rows.front(), last)});
}

void ChannelGrid::act(platform::ChannelTable& table, platform::TableAction action) {
    using platform::TableAction;
    switch (action) {
        case TableAction::Clear: {
            const std::vector<int> rows = table.selectedRows();
            if (rows.empty()) {
                refused(table);
                return;
            }
            if (rows.front() == 0) {
                refused(table, kChannelOneMessage);
                return;
            }
            change(table, [&] {
                for (int row : rows) radio_.ClearChannel(radio_.data.TransferBuffer, row);
                return std::nullopt;
            });
            return;
        }
        case TableAction::InsertBlank:
            insertBlank(table);
            return;
        case TableAction::Delete:
            deleteRows(table);
            return;
        case TableAction::MoveUp:
            moveBy(table, -1);
            return;
        case TableAction::MoveDown:
            moveBy(table, +1);
            return;
        case TableAction::Help:
            radio_.ShowHelpTopic(table, HelpChannelGrid);
            return;
        case TableAction::Copy:
            copy(table);
            return;
        case TableAction::Cut:
            if (copy(table)) clearCells(table);
            return;
        case TableAction::Paste:
            paste(table);
            return;
        case TableAction::ClearCells:
            clearCells(table);
            return;
        case TableAction::Undo:
        case TableAction::Redo:
            stepHistory(table,
                        action == TableAction::Undo ? &UndoHistory::Undo : &UndoHistory::Redo);
            return;
    }
}

// Undo and Redo as the Edit menu's, one change of the grid a step.
void ChannelGrid::stepHistory(platform::ChannelTable& table,
                              bool (UndoHistory::*step)(std::uint8_t*)) {
    if (!StepDataHistory(radio_, step)) {
        refused(table);
        return;
    }
    radio_.data.CopyRadioToTransfer();
    table.rowsChanged(0, rowCount() - 1);
}

// What an emptied cell of a programmed channel goes back to: the value of a new channel, as the
// edit of another cell. An emptied frequency blanks the channel; an emptied offset or transmit
// frequency makes it simplex on its band's standard offset. An emptied tone never sends another
// one: the encode tone turns the tone off, the decode tone of a tone-squelch channel leaves
// encode only, and the tone indexes keep their values. Nothing when there is nothing to empty.
std::optional<platform::TableCell> ChannelGrid::blankEdit(int row, int column,
                                                          std::string& text) const {
    const GridChannel c = ReadChannel(radio_, row);
    text = "";
    switch (column) {
        case ColOffset:
        case ColTransmit:
            return platform::TableCell{row, ColDuplex};
        case ColEncodeTone:
            return platform::TableCell{row, ColToneMode};
        case ColDecodeTone:
            if (c.toneMode != ToneSquelch) return std::nullopt;
            text = ChoiceText(kToneModeChoices, ToneEncode);
            return platform::TableCell{row, ColToneMode};
        case ColModulation:
            text = radio_.ModulationClassOf(c.receive) == AmPreselected ? "AM" : "FM";
            return platform::TableCell{row, column};
        default:
            return platform::TableCell{row, column};
    }
}

// Empties one cell; a cell of a blank channel has nothing to empty but its name and comment.
ChannelGrid::Outcome ChannelGrid::clearCell(platform::TableCell cell) {
    const bool keepsChannel = cell.column == ColName || cell.column == ColComment;
    if (!isEditable(cell.row, cell.column) ||
        (!keepsChannel && !radio_.IsChannelUsed(radio_.data.TransferBuffer, cell.row)))
        return std::nullopt;
    std::string text;
    const std::optional<platform::TableCell> target = blankEdit(cell.row, cell.column, text);
    return target ? applyCell(target->row, target->column, text) : std::nullopt;
}

// Delete and Backspace: the selected cells are emptied, all of them as one change. Whole rows
// selected are channels cleared, as by Clear.
void ChannelGrid::clearCells(platform::ChannelTable& table) {
    const std::vector<platform::TableCell> cells = table.selectedCells();
    const std::vector<int> rows = platform::WholeRows(cells, columnCount());
    if (cells.empty()) {
        refused(table);
        return;
    }
    change(table, [&]() -> Outcome {
        for (const platform::TableCell& cell : cells)
            if (!std::ranges::binary_search(rows, cell.row))
                if (Outcome refused = clearCell(cell)) return refused;
        for (int row : rows) {
            if (row == 0) return Refusal{.reason = kChannelOneMessage};
            radio_.ClearChannel(radio_.data.TransferBuffer, row);
        }
        return std::nullopt;
    });
}

// Whole rows are headed by the grid's headings, the names the grid's paste reads and the
// import knows its columns by, so that the rows can come back through either.
std::optional<std::string> ChannelGrid::copyText(
    const std::vector<platform::TableCell>& cells) const {
    std::vector<int> rows;
    std::vector<int> columns;
    for (const platform::TableCell& c : cells) {
        rows.push_back(c.row);
        columns.push_back(c.column);
    }
    for (std::vector<int>* list : {&rows, &columns}) {
        std::ranges::sort(*list);
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (cells.empty() || cells.size() != rows.size() * columns.size()) return std::nullopt;
    const auto line = [&](const std::function<std::string(int)>& text) {
        std::string out;
        for (std::size_t i = 0; i < columns.size(); ++i)
            out += (i ? "\t" : "") + FieldText(text(columns[i]));
        return out + "\n";
    };
    std::string text;
    if (static_cast<int>(columns.size()) == columnCount())
        text = line([this](int column) { return heading(column); });
    for (int row : rows) text += line([this, row](int column) { return cell(row, column); });
    return text;
}

bool ChannelGrid::copy(platform::ChannelTable& table) {
    const std::vector<platform::TableCell> cells = table.selectedCells();
    if (cells.empty()) return refused(table);
    const std::optional<std::string> text = copyText(cells);
    if (!text)
        return refused(table,
                       "Copy takes a block of cells: the same columns in every selected row");
    table.setClipboardText(*text);
    return true;
}

void ShowChannelGrid(CRadio& radio, platform::Window* owner) {
    radio.data.CopyRadioToTransfer();
    ChannelGrid grid(radio);
    platform::host().runChannelTable(owner, grid);
}
