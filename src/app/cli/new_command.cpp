#include "commands.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "radio/radio.h"

int CmdNew(const std::string& file) {
    CRadio& radio = theRadio();
    radio.ResetData();
    return WriteRadioFile(radio, nullptr, RadioBuffer, file, RadioFileForm::Standard) ? 0 : 1;
}
