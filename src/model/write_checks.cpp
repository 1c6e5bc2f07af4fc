/*
 * Gathers the reasons a data block should not go to the radio, as lines of text for the user.
 * CheckBeforeWrite passes each programmed channel and each special channel through RecordProblems,
 * then adds the channel-plan lines and the model identification check. Nothing stops at the first
 * problem, so one pass reports them all. The block is only read.
 */
#include "model/write_checks.h"

#include "model/band_plan.h"
#include "model/channel_plan_check.h"
#include "model/channel_record.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "model/tone_table.h"

namespace {

// Where the user mends a channel's values: each problem says it, so nobody has to search.
std::string WhereFixed(int index) {
    if (index >= 0) return "; fix it in Memory > View or Memory > Grid";
    return index == CallVhf || index == CallUhf ? "; fix it in Memory > Call"
                                                : "; fix it in Memory > VFO";
}

// Turns the bare problems of one record into full lines, with the channel's place in front and the
// menu to use behind.
void CheckChannel(CRadio& radio, const std::uint8_t* block, int index, const std::uint8_t* rec,
                  int decodeTone, std::vector<std::string>& problems) {
    const std::string place = ChannelPlace(radio, block, index) + ": ";
    for (const std::string& problem : RecordProblems(radio, rec, decodeTone))
        problems.push_back(place + problem + WhereFixed(index));
}

}  // namespace

// The decode tone comes as an argument because it is stored in a table outside the record. The
// blank bit is not looked at here, so callers skip unprogrammed channels first.
std::vector<std::string> RecordProblems(CRadio& radio, const std::uint8_t* rec, int decodeTone) {
    std::vector<std::string> problems;
    const Khz rx = radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
    if (!radio.CheckFrequency(rx))
        problems.push_back("receive " + MhzText(rx) + " is not a valid frequency");
    const Khz offset = radio.DecodeOffset(rec);
    if (!radio.CheckOffsetStep(offset))
        problems.push_back("offset " + MhzText(offset) + " is not a valid offset");
    if (!IsToneIndex(rec[record::kToneByte]))
        problems.push_back("encode tone index " + std::to_string(rec[record::kToneByte]) +
                           " is outside the tone table");
    if (!IsToneIndex(decodeTone))
        problems.push_back("decode tone index " + std::to_string(decodeTone) +
                           " is outside the tone table");
    return problems;
}

std::vector<std::string> CheckBeforeWrite(CRadio& radio, const std::uint8_t* block) {
    const std::uint8_t* image = ImageOf(block);
    std::vector<std::string> problems;
    // A set blank bit marks a record as not programmed. Indexes count from 0, so Channel 1 is
    // record 0.
    auto used = [&](int i) {
        return !(image[layout::kRecordSize * i + record::kFlagsByte] & record::kBlankBit);
    };
    if (!used(0)) problems.push_back("Channel 1: not programmed, and the radio needs it; program it in "
                           "Memory > View or Memory > Grid");
    for (int i = 0; i < layout::kChannelCount; ++i)
        if (used(i))
            CheckChannel(radio, block, i, image + layout::kRecordSize * i,
                         image[layout::kDecodeToneTable + i], problems);
    // These are checked without a look at the blank bit, and each has its own offsets for record
    // and tone.
    for (int index : kSpecialIndexes) {
        const SpecialChannel* s = FindSpecialChannel(index);
        CheckChannel(radio, block, index, image + s->recordOffset, image[s->toneOffset], problems);
    }
    for (std::string& line : PlanProblemLines(radio, block, PlanOfRegion(ChosenRegion(radio))))
        problems.push_back(std::move(line));
    // Exactly eight bytes are taken, zeros included, so all of them count in the comparison.
    std::string id(reinterpret_cast<const char*>(image + layout::kModelId), 8);
    if (id != radio.modelCode) {
        // Done only after the comparison, so that it affects just the message: a zero byte shows
        // as a question mark.
        for (char& c : id)
            if (c < ' ' || c > '~') c = '?';
        problems.push_back("Model identification \"" + id + "\" is not " + radio.modelCode +
                           ", the code of this radio; get the data from the radio "
                           "(Radio > Get Data From) or open a file of this radio");
    }
    return problems;
}

std::string WriteProblemsText(const std::vector<std::string>& problems) {
    // With 15 problems the text has 12 lines and then "... and 3 more"; with exactly 12 there is
    // no last line.
    constexpr std::size_t kShown = 12;
    std::string text;
    for (std::size_t k = 0; k < problems.size() && k < kShown; ++k) text += problems[k] + "\n";
    if (problems.size() > kShown)
        text += "... and " + std::to_string(problems.size() - kShown) + " more\n";
    return text;
}
