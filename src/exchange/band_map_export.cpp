// File > Export of the band map: the picture the map window shows unzoomed, at a fixed width.
#include <string>

#include "exchange/exchange_commands.h"
#include "model/band_map.h"
#include "model/band_plan.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "platform/text.h"

// Encodes the whole picture in memory before any file is touched, so a failed encoding, seen as an
// empty result, returns 0 and leaves an older file at the path as it was.
int ExportBandMap(CRadio& radio, const std::string& path, platform::PictureFormat format) {
    const platform::Picture picture =
        BandMapPicture(radio, radio.data.RadioBuffer, ChosenRegion(radio), kBandMapFileWidth);
    const std::vector<std::uint8_t> bytes = platform::host().encodePicture(picture, format);
    if (bytes.empty()) {
        platform::host().messageBox(radio.windows.main,
                                    platform::formatText("Cannot write file:\n%s", {path}),
                                    radio.title, platform::Icon::Stop, platform::Buttons::Ok);
        return 0;
    }
    // Building the string from the iterator range keeps zero bytes, which PNG data contains.
    // SaveExportText reports its own failures.
    return SaveExportText(radio, std::string(bytes.begin(), bytes.end()), path);
}
