#include "radio/c640.h"

C640::C640(DataSet& data) : CRadio(data) {
    lastEdit.decoderToneIndex = 8;
    lastEdit.encoderToneIndex = 8;
    modelName = "KV-640";
    windowClassName = "KV640MainWin";
    modelCode = "18930001";
    title = "KV-640 Programmer";
    settingsSection = title;
    // Called here, after the model's fields are set, so the settings section is the title.
    ReadSettings();
}

C640::~C640() = default;
