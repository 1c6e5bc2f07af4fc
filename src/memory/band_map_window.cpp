/*
 * Shows the programmed channels as a band map that can be zoomed and panned. Each picture is laid
 * out afresh from RadioBuffer, the chosen region and the current view, and what it was drawn from
 * is remembered. Events alter the view or open a channel for editing, then ask the window to
 * redraw.
 */
#include "memory/band_map_window.h"

#include <algorithm>
#include <array>
#include <memory>

#include "model/band_map.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/plan_channels.h"
#include "platform/host.h"

namespace {

class BandMapContent : public platform::PictureContent {
  public:
    explicit BandMapContent(CRadio& radio) : radio_(radio) {}

    std::string caption() const override { return "Band Map"; }

    platform::Picture picture(int width) override {
        // The copy and the region are what changed() compares against, so both must be taken at
        // each drawing.
        std::copy(std::begin(radio_.data.RadioBuffer), std::end(radio_.data.RadioBuffer),
                  shown_.begin());
        region_ = ChosenRegion(radio_);
        width_ = width;
        const BandMapLayout layout =
            LayoutBandMap(ProgrammedChannels(radio_, radio_.data.RadioBuffer),
                          PlanOfRegion(region_), view_, width);
        return DrawBandMap(layout, region_);
    }

    bool changed() override {
        return region_ != ChosenRegion(radio_) ||
               !std::equal(shown_.begin(), shown_.end(), std::begin(radio_.data.RadioBuffer));
    }

    void onEvent(platform::PictureWindow& window, const platform::PictureEvent& event) override {
        std::visit([&](const auto& e) { handle(window, e); }, event);
    }

  private:
    void handle(platform::PictureWindow& window, const platform::ZoomRequested& e) {
        // The zoom is centred on the pointer's share of the width: x 300 of 1200 gives 0.25.
        // Before the first picture the width is 0, and the middle is used.
        view_ = ZoomedView(view_, e.steps, width_ > 0 ? double(e.x) / width_ : 0.5);
        window.redraw();
    }
    void handle(platform::PictureWindow& window, const platform::PanRequested& e) {
        view_ = PannedView(view_, e.share);
        window.redraw();
    }
    void handle(platform::PictureWindow& window, const platform::ViewResetRequested&) {
        view_ = {};
        window.redraw();
    }
    // The edit dialog commits to RadioBuffer itself; the map draws what it committed.
    void handle(platform::PictureWindow& window, const platform::ItemOpened& e) {
        if (e.item < 0) return;
        radio_.EditMemory(&window, e.item);
        // An edit that leaves the data as it was needs no redraw.
        if (changed()) window.redraw();
    }

    CRadio& radio_;
    MapView view_;
    int region_ = 0;
    int width_ = 0;
    std::array<std::uint8_t, layout::kBlockSize> shown_{};
};

}  // namespace

// The window takes ownership of the content, which holds the radio by reference, so the radio must
// outlive it.
void ShowBandMap(CRadio& radio, platform::Window* owner) {
    platform::host().showPictureWindow(owner, std::make_unique<BandMapContent>(radio));
}
