// The diagnosis of a failed transfer, from what its session saw of the line.
#include <gtest/gtest.h>

#include "transfer/transfer_fixture.h"
#include "transfer/transfer_values.h"

namespace {

// The most telling sign decides: a gone device over everything, a refusal or damage over a
// stop, a stop over a radio that never answered, and that over a silent cable.
TEST(DiagnosisTest, TheMostTellingSignDecides) {
    const struct {
        LineSeen seen;
        std::string words;
    } cases[] = {
        {{}, kNoEchoDiagnosis},
        {{.echo = true}, kNoAnswerDiagnosis},
        {{.echo = true, .answer = true, .streamBytes = 0, .streamSize = 4851}, StoppedDiagnosis(0)},
        {{.echo = true, .answer = true, .streamBytes = 3000, .streamSize = 4851},
         StoppedDiagnosis(3000)},
        {{.echo = true, .answer = true, .streamBytes = 4851, .corrupted = true}, kCorruptDiagnosis},
        {{.echo = true, .answer = true, .corrupted = true, .refused = true}, kRefusedDiagnosis},
        {{.echo = true, .answer = true, .streamBytes = 100, .cableGone = true},
         kCableGoneDiagnosis},
        {{.cableGone = true}, kCableGoneDiagnosis},
    };
    for (const auto& c : cases) EXPECT_EQ(Diagnose(c.seen), c.words);
}

}  // namespace
