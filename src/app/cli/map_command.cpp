// kvclone-cli map: the band map of a radio file as an SVG or PNG picture.
#include <iostream>
#include <memory>

#include "exchange/exchange_commands.h"
#include "model/band_map.h"
#include "model/band_plan.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

struct MapOptions {
    std::string file;
    std::string svg;
    std::string png;
    int region = 0;  // 0: the region chosen in the program's settings
};

// Returns 2 when neither output is named, and 1 when the load, the drawing or the save fails. The
// outputs are checked before the file is read, so bad usage costs no work.
int CmdMap(CRadio& radio, const MapOptions& options) {
    if (options.svg.empty() && options.png.empty()) {
        std::cerr << "map: name the picture to write with --svg OUT.svg or --png OUT.png\n";
        return 2;
    }
    if (!LoadRadioFile(radio, options.file)) return 1;
    // Zero stands for an omitted --region, since the option's range check turns away numbers
    // outside the IARU regions.
    const int region = options.region ? options.region : ChosenRegion(radio);
    const platform::Picture picture =
        BandMapPicture(radio, radio.data.RadioBuffer, region, kBandMapFileWidth);
    const bool svg = !options.svg.empty();
    const std::vector<std::uint8_t> bytes = platform::host().encodePicture(
        picture, svg ? platform::PictureFormat::Svg : platform::PictureFormat::Png);
    // An empty result means the encoding failed. Stopping here keeps an empty picture from being
    // written over the output.
    if (bytes.empty()) {
        std::cerr << "The band map could not be drawn.\n";
        return 1;
    }
    const std::string& out = svg ? options.svg : options.png;
    return SaveExportText(radio, std::string(bytes.begin(), bytes.end()), OutputPath(out)) ? 0 : 1;
}

}  // namespace

void AddMapCommand(Subcommands& commands) {
    // The lambda holds a share of the options, so they outlive this function: parsing fills them
    // in and the chosen run reads them afterwards.
    auto options = std::make_shared<MapOptions>();
    auto* map = commands.add("map", "draw the band map of a radio file as SVG or PNG",
                             [options](CRadio& radio) { return CmdMap(radio, *options); });
    map->add_option("FILE", options->file, "radio file")->required();
    auto* svg = map->add_option("--svg", options->svg, "write the map to this SVG file");
    auto* png = map->add_option("--png", options->png, "write the map to this PNG file");
    // CmdMap writes one picture and would take the SVG if both were named, so the parser refuses
    // the pair.
    svg->excludes(png);
    map->add_option("--region", options->region,
                    "IARU region 1, 2 or 3 of the band plan drawn (default: the one chosen in "
                    "the Options menu, or the locale's)")
        ->check(CLI::Range(kFirstRegion, kLastRegion));
}
