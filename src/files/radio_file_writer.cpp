/*
 * Writes a block to disk as the whole block or as DOS text, and turns the outcome of the atomic
 * save into 1, or into a message box and 0.
 */
#include "files/radio_file_writer.h"

#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"

int WriteRadioFile(const CRadio& radio, platform::Window* owner, const std::uint8_t* block,
                   const std::string& path, RadioFileForm form) {
    platform::SaveResult result;
    // The DOS form takes only the image out of the block, so names and channel comments stored
    // outside it do not reach the file.
    if (form == RadioFileForm::Dos) {
        const std::string text = EncodeDosFile(ImageOf(block), radio.modelCode);
        result = platform::saveAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                          text.size());
    } else {
        result = platform::saveAtomically(path, block, layout::kBlockSize);
    }
    if (result == platform::SaveResult::Saved) return 1;
    // Any result other than Saved and CannotCreate is reported as a write error.
    const char* pattern = result == platform::SaveResult::CannotCreate ? "Cannot create file:\n%s"
                                                                       : "Error writing file:\n%s";
    platform::host().messageBox(owner, platform::formatText(pattern, {path}), radio.title,
                                platform::Icon::Stop, platform::Buttons::Ok);
    return 0;
}
