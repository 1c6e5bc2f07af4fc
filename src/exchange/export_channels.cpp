// The comma-delimited export of the programmed memory channels, in the columns the import reads.
#include <filesystem>
#include <string>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/exchange_text.h"
#include "exchange/stored_channel.h"
#include "model/channel_record.h"
#include "model/channel_summary.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/import_fields.h"
#include "model/tone_table.h"
#include "platform/atomic_save.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/c640.h"

namespace {

const std::string kDuplexTexts[] = {"", "-", "+", {kPlusMinusSign}};  // none, minus, plus, split

// The columns of a line, named as the import knows them.
constexpr ImportDefinitionIndex kExportColumns[] = {
    DefRcvFreq, DefTxFreq, DefOffset, DefCtcssEnable, DefSkip, DefEncFreq, DefDecFreq, DefComment};

// Frequencies of the summary are in units of 10 Hz; the export shows whole kHz.
std::string Megahertz(std::uint32_t tensOfHz) {
    return MegahertzText(tensOfHz / 100);
}

// The format says so, on every system: lines end in CR LF.
std::string HeaderLine() {
    std::string line;
    for (const ImportDefinitionIndex k : kExportColumns)
        line += (line.empty() ? "" : ",") + QuotedText(kImportDefinitions[k].primaryName);
    return line + "\r\n";
}

std::string ChannelLine(CRadio& radio, int index) {
    const std::uint8_t* summary =
        radio.data.TransferBuffer + layout::kSummaryOffset + layout::kSummaryRecordSize * index;
    const std::uint8_t flags = summary[0];
    const char* tone = (flags & kSummaryToneDecode)   ? "ED"
                       : (flags & kSummaryToneEncode) ? "E"
                                                      : "";
    const int decode = radio.GetDecodeTone(index);
    // A decode-tone byte outside the table has no tone to show.
    const std::string decodeText = IsToneIndex(decode) ? HertzText(kToneTable[decode]) : "";
    return QuotedText(Megahertz(SummaryReceive(summary))) + "," +
           QuotedText(Megahertz(SummaryTransmit(summary))) + "," +
           QuotedText(kDuplexTexts[SummaryDuplex(summary)]) + "," + QuotedText(tone) + "," +
           QuotedText(flags & kSummarySkip ? "Skip" : "") + "," +
           QuotedText(HertzText(SummaryTone(summary))) + "," + QuotedText(decodeText) + "," +
           QuotedText(ChannelCommentText(radio, radio.data.TransferBuffer, index)) + "\r\n";
}

void ShowFileError(CRadio& radio, const char* pattern, const std::string& path) {
    platform::host().messageBox(radio.windows.main, platform::formatText(pattern, {path}),
                                radio.title, platform::Icon::Stop, platform::Buttons::Ok);
}

bool HoldsWildcard(const std::string& path) {
    return std::filesystem::path(path).filename().string().find_first_of("*?") != std::string::npos;
}

}  // namespace

int SaveExportText(CRadio& radio, const std::string& text, const std::string& path) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    switch (platform::saveAtomically(path, bytes, text.size())) {
        case platform::SaveResult::Saved:
            return 1;
        case platform::SaveResult::CannotCreate:
            ShowFileError(radio, "Cannot create file:\n%s", path);
            return 0;
        case platform::SaveResult::WriteFailed:
            ShowFileError(radio, "Cannot write file:\n%s", path);
            return 0;
    }
    return 0;
}

int CRadio::ExportChannels(const std::string& path) {
    // The working copy first catches up with the data: channels merged or read from a DOS
    // radio file since the last edit are in RadioBuffer, and their summaries not yet built.
    data.CopyRadioToTransfer();
    BuildChannelSummary(data.TransferBuffer);
    std::string text = HeaderLine();
    const int count = UsableChannelCount(*this, data.TransferBuffer);
    for (int index = 0; index < count; ++index)
        if (IsChannelUsed(data.TransferBuffer, index)) text += ChannelLine(*this, index);
    return SaveExportText(*this, text, path);
}

void ChooseExportFile(CRadio& radio) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Save;
    request.caption = "Export Radio File";
    request.filters = {{kCommaDelimitedFiles, "*.csv"},
                       {"Channel list, common layout (*.csv)", "*.csv"},
                       {"Band map picture (*.svg)", "*.svg"},
                       {"Band map picture (*.png)", "*.png"}};
    request.filterIndex = 1;
    request.fileName = FileTitleAs(radio.file, ".csv");
    request.initialDirectory = radio.file.dataDir;
    request.defaultExtension = "csv";
    request.promptOverwrite = true;
    // A name with a wildcard is a pattern, never a file to write: the dialog is asked again.
    platform::FileDialogResult choice;
    do {
        choice = platform::host().chooseFile(radio.windows.main, request);
    } while (choice.chosen && HoldsWildcard(choice.path));
    if (!choice.chosen) return;
    switch (choice.filterIndex) {
        case 2:
            ExportCommonLayout(radio, choice.path);
            break;
        case 3:
            ExportBandMap(radio, choice.path, platform::PictureFormat::Svg);
            break;
        case 4:
            ExportBandMap(radio, choice.path, platform::PictureFormat::Png);
            break;
        default:
            radio.ExportChannels(choice.path);
    }
}
