// Writing the programmed channels in the common channel-list layout, so that other programs read
// them and the import brings them back to the same channels.
#include <string>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/exchange_text.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/frequency_rules.h"
#include "model/image_map.h"
#include "radio/c640.h"

namespace {

constexpr const char* kHeaderLine =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Comment\r\n";
// The radio has no DCS; the columns hold the values a channel without DCS shows.
constexpr const char* kNoDtcs = "023,NN";

// MHz with six decimals, the half kHz included: 146012 is "146.012500".
std::string Megahertz(Khz khz) {
    return MegahertzText(static_cast<std::uint32_t>(khz)) + (IsHalfKhzPoint(khz) ? "500" : "000");
}

// A tone in Hz with one decimal; empty for a tone byte outside the table.
std::string Hertz(int tenths) {
    return tenths == 0 ? "" : HertzText(tenths);
}

// A text field as spreadsheets read it: enclosed in double quotes when it holds a comma, a
// double quote or a line break.
std::string CsvField(const std::string& text) {
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : QuotedText(text);
}

const char* DuplexText(int duplex) {
    return duplex == DuplexPlus ? "+" : duplex == DuplexMinus ? "-" : "";
}

const char* ToneModeText(int mode) {
    return mode == ToneEncode ? "Tone" : mode == ToneSquelch ? "TSQL" : "";
}

std::string ChannelLine(CRadio& radio, int index) {
    const std::uint8_t* rec = radio.ChannelRecord(radio.data.TransferBuffer, index);
    const DecodedChannel c = DecodeChannel(radio, rec, index);
    const bool fm = rec[record::kFlagsByte] & record::kFmBit;
    return std::to_string(index + 1) + "," +
           CsvField(ChannelNameText(radio.data.TransferBuffer, index)) + "," +
           Megahertz(c.receive) + "," + DuplexText(c.duplex) + "," + Megahertz(c.offset) + "," +
           ToneModeText(c.toneMode) + "," + Hertz(c.encodeTone) + "," + Hertz(c.decodeTone) + "," +
           kNoDtcs + "," + (fm ? "FM" : "AM") + "," +
           (IsHalfKhzPoint(c.receive) ? "12.50" : "5.00") + "," +
           (radio.IsChannelSkipped(radio.data.TransferBuffer, index) ? "S" : "") + "," +
           CsvField(ChannelCommentText(radio, radio.data.TransferBuffer, index)) + "\r\n";
}

}  // namespace

// Like the comma-delimited export, from the working copy brought up to date.
int ExportCommonLayout(CRadio& radio, const std::string& path) {
    radio.data.CopyRadioToTransfer();
    std::string text = kHeaderLine;
    const int count = UsableChannelCount(radio, radio.data.TransferBuffer);
    for (int index = 0; index < count; ++index)
        if (radio.IsChannelUsed(radio.data.TransferBuffer, index))
            text += ChannelLine(radio, index);
    return SaveExportText(radio, text, path);
}
