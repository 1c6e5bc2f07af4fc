/*
 * Wraps the sending of RadioBuffer in optional checks. SendWithSafetySteps first lets the user
 * stop over problems found in the data, then writes it, offers a read-back compared with a copy of
 * what was sent, and last shows the completion dialog. The checks and the read-back depend on
 * their stored safety options, and the same TransferRun serves the write and the read-back.
 */
#include "transfer/checked_send.h"

#include <cstring>

#include "files/compare_dialog.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/write_checks.h"
#include "platform/host.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_dialogs.h"
#include "transfer/transfer_sequences.h"

namespace {

constexpr const char* kVerifyQuestion =
    "Read the data back from the radio and compare it with the data sent?\n\n"
    "For this the cable stays connected and the radio is set to send its data.";
constexpr const char* kVerifiedText = "The radio holds exactly the data that was sent.";

// Expects at least one difference. The channel line is left out when no channel is among them, as
// the differences may lie elsewhere in the data; the full comparison follows once the message is
// closed.
void ShowVerifyDifferences(platform::Window* owner, const std::vector<ImageDifference>& found) {
    const std::string channels = DifferingChannels(found);
    platform::host().messageBox(owner,
                                "The radio does not hold the data that was sent." +
                                    (channels.empty() ? std::string() : "\nDiffering: " + channels),
                                kQuestionCaption, platform::Icon::Stop, platform::Buttons::Ok);
    ShowComparison(owner, {"Verify After Sending",
                           "What the radio returned differs from what was sent:", found});
}

}  // namespace

bool ConfirmSendDespiteProblems(CRadio& radio, platform::Window* owner) {
    // With the option off the data is not examined at all, and sending goes ahead without a
    // question.
    if (!SafetyEnabled(radio, SafetyOption::CheckBeforeWrite)) return true;
    const std::vector<std::string> problems = CheckBeforeWrite(radio, radio.data.RadioBuffer);
    if (problems.empty()) return true;
    const auto answer = platform::host().messageBox(
        owner,
        "The data to be sent has problems:\n\n" + WriteProblemsText(problems) +
            "\nSend it to the radio anyway?",
        radio.title, platform::Icon::Exclamation, platform::Buttons::YesNoDefaultNo);
    return answer == platform::Answer::Yes;
}

std::optional<std::vector<ImageDifference>> ReadBackAndCompare(CRadio& radio,
                                                               const TransferRun& run,
                                                               platform::Window* owner,
                                                               const std::uint8_t* sentBlock) {
    // Starts as a copy of the sent block because the read fills only the image part. The bytes
    // outside the image then equal the sent ones and cannot show up as differences.
    std::vector<std::uint8_t> returned(sentBlock, sentBlock + layout::kBlockSize);
    if (!ReadFromRadioWithBackup(radio, run, owner, ImageOf(returned.data()), BackupKind::ReadBack))
        return std::nullopt;
    return CompareBlocks(radio, sentBlock, returned.data());
}

namespace {

// The read-back needs the cable where it is, so it comes before the completion dialog tells the
// user to remove it.
bool VerifyWhenAsked(CRadio& radio, const TransferRun& run, platform::Window* owner,
                     const std::uint8_t* sentBlock) {
    // True here means that nothing spoke against the data, not that it was compared: the option
    // being off and the user declining both give true.
    if (!SafetyEnabled(radio, SafetyOption::VerifyAfterWrite)) return true;
    const auto answer = platform::host().messageBox(
        owner, kVerifyQuestion, radio.title, platform::Icon::Question, platform::Buttons::YesNo);
    if (answer != platform::Answer::Yes) return true;
    const auto found = ReadBackAndCompare(radio, run, owner, sentBlock);
    // A read-back that failed or was cancelled counts as not verified, just like one that found
    // differences.
    if (!found) return false;
    if (!found->empty()) {
        ShowVerifyDifferences(owner, *found);
        return false;
    }
    platform::host().messageBox(owner, kVerifiedText, radio.title, platform::Icon::Information,
                                platform::Buttons::Ok);
    return true;
}

}  // namespace

bool SendWithSafetySteps(CRadio& radio, ClonePort& port, platform::Window* owner) {
    if (!ConfirmSendDespiteProblems(radio, owner)) return false;
    // A copy taken before the transfer, so the comparison has the data as it stood then, whatever
    // happens to RadioBuffer in the meantime.
    std::vector<std::uint8_t> sent(radio.data.RadioBuffer,
                                   radio.data.RadioBuffer + layout::kBlockSize);
    const TransferRun run = InTransferDialog(radio, port, owner);
    // After a failed write there is neither a read-back nor a completion dialog.
    if (!SendRadioBuffer(radio, run)) return false;
    const bool verified = VerifyWhenAsked(radio, run, owner, sent.data());
    // Shown whatever the read-back gave, since the write itself succeeded. A false result
    // therefore does not mean that nothing was sent.
    ShowWriteDone(radio, owner);
    return verified;
}
