/*
 * Builds test data sets directly in the image bytes: StartEmpty marks each channel blank, and
 * Program then encodes one record, replacing its flags byte whole instead of adding to the blank
 * mark.
 */
#include "bandmap/plan_fixture.h"

#include "model/image_map.h"

void PlanTest::StartEmpty() {
    radio->ResetData();
    for (int i = 0; i < layout::kChannelCount; ++i)
        ImageOf(data.RadioBuffer)[layout::kRecordSize * i + record::kFlagsByte] |= record::kBlankBit;
}

void PlanTest::Program(int index, const Channel& c) {
    std::uint8_t* rec = ImageOf(data.RadioBuffer) + layout::kRecordSize * index;
    radio->EncodeBcd(rec + record::kRxField, c.receive, record::kBcdDigits, 1);
    radio->EncodeOffset(rec, c.offset);
    rec[record::kToneByte] = static_cast<std::uint8_t>(c.toneIndex);
    rec[record::kFlagsByte] = ChannelFlags(c.duplex, c.toneMode, false, true, false);
    SetChannelName(data.RadioBuffer, index, c.name);
}
