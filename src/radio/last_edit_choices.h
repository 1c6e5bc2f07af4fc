#pragma once
// What the channel editors remember from one edit to the next, for as long as the program runs:
// the tones a new channel is offered (those of the last stored edit) and where the offset
// spinner's steps stand.
struct LastEditChoices {
    int decoderToneIndex = 0;
    int encoderToneIndex = 0;
    int offsetStepIndex = 0;  // position in the spinner's OffsetStepTable
};
