#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "radio/radio.h"

// Fills the panel's lists with their entries; nothing is selected until the first refresh.
void InitSettingsPanel(platform::Dialog& panel);

// True when the panel shows settings that the buffer does not hold yet.
bool PanelDiffersFrom(const CRadio& radio, const std::uint8_t* buffer);

// The panel's operations on the radio's data: its values into a buffer's clone image (which marks
// the data modified when a value changes) and a buffer's settings shown in it.
class SettingsPanel final : public PanelOperations {
  public:
    explicit SettingsPanel(CRadio& radio) : radio_(radio) {}
    void PanelToBuffer(std::uint8_t* buffer) override;
    void BufferToPanel(const std::uint8_t* buffer) override;

  private:
    CRadio& radio_;
};
