/*
 * Ties the panel's control ids and texts to bit fields of the clone image, and holds the code that
 * writes a field and finds the button for a value. Callers get the constant tables as read-only
 * spans, read a field with Read and match the result to a button, a list position or a checked
 * value. Changes go back through Store, because several settings live in the same byte.
 */
#include "model/settings_fields.h"

#include <array>

namespace {

// The set-mode bytes share some of their bits between settings.
constexpr int kSettingsByte = 1861;
constexpr int kKeysByte = 1964;

constexpr std::array<PanelCheckBox, 3> kCheckBoxes{{
    {101, "Beep Tone", {kSettingsByte, 0, 0x01}, 0},  // the bit is set when the beep is off
    {102, "Lock", {kKeysByte, 6, 0x01}, 1},
    {127, "DTMF Mode", {kKeysByte, 3, 0x01}, 1},  // shown only: the box is disabled
}};

constexpr std::array<PanelButton, 2> kSquelchDelay{{{106, "Long", 0}, {107, "Short", 1}}};
// The buttons run from low to high power but the stored values do not: High is 0, so a button's
// position cannot stand in for its value.
constexpr std::array<PanelButton, 4> kTransmitPower{
    {{130, "Low", 1}, {131, "Medium", 2}, {132, "Med-High", 3}, {133, "High", 0}}};
// The auto repeater is stored as Off 0, R1 2, R2 3, the values the program has always written
// into radios and files. A stored 1 shows no button and stays as it is.
constexpr std::array<PanelButton, 3> kAutoRepeater{
    {{113, "Off", 0}, {114, "R1", 2}, {115, "R2", 3}}};
constexpr std::array<PanelButton, 2> kCoolingFan{{{110, "Auto", 0}, {111, "Continuous", 1}}};
constexpr std::array<PanelButton, 2> kPacketSpeed{{{117, "1200", 0}, {118, "9600", 1}}};

// Four of these groups share byte 1861 with the beep bit: bit 0 beep, 1 fan, 4 packet speed, 5
// squelch delay, 6 and 7 auto repeater. Another field in that byte must keep off these bits.
constexpr std::array<PanelRadioGroup, 5> kRadioGroups{{
    {105, "Squelch Delay", {kSettingsByte, 5, 0x01}, kSquelchDelay},
    {108, " Transmit Power ", {1967, 6, 0x03}, kTransmitPower},
    {112, " Auto Repeater ", {kSettingsByte, 6, 0x03}, kAutoRepeater},
    {109, "Cooling Fan", {kSettingsByte, 1, 0x01}, kCoolingFan},
    {116, "Packet Speed", {kSettingsByte, 4, 0x01}, kPacketSpeed},
}};

// In this and the following lists the position is the stored value, so reordering entries changes
// the meaning of stored data. "OFF" of the mic address, for example, is stored as 8.
constexpr std::array<const char*, 4> kDimmer{"1 (dark)", "2", "3", "4 (bright)"};
constexpr std::array<const char*, 5> kScanResume{"SCT-5", "SCT-10", "SCT-15", "SCP-2", "SCT-EP"};
constexpr std::array<const char*, 9> kMicAddress{"0", "1", "2", "3", "4", "5", "6", "7", "OFF"};
constexpr std::array<const char*, 4> kDtmfSpeed{"100 ms", "200 ms", "300 ms", "400 ms"};
constexpr std::array<const char*, 4> kAutoPowerOff{"Off", "30 minutes", "1 hour", "2 hour"};
constexpr std::array<const char*, 5> kTimeOutTimer{"Off", "3 minutes", "5 minutes", "15 minutes",
                                                   "30 minutes"};
constexpr std::array<const char*, 8> kFunctionKey{"Moni",  "Band", "Tone", "M/Call",
                                                  "V/MHz", "S.MW", "Low",  "Set"};

// Covers the whole byte, so Read can return a number beyond the end of a list's entries.
constexpr ImageField Byte(int offset) {
    return {offset, 0, 0xff};
}

constexpr std::array<PanelList, 8> kLists{{
    {104, "Dimmer", Byte(1856), kDimmer},
    {119, "Scan Resume", Byte(1857), kScanResume},
    {120, "Mic Address", Byte(1864), kMicAddress},
    {121, "DTMF Speed", Byte(1865), kDtmfSpeed},
    {122, "Auto Power Off", Byte(1862), kAutoPowerOff},
    {123, "Time Out Timer", Byte(1863), kTimeOutTimer},
    {125, "F1 Key", Byte(1968), kFunctionKey},
    {126, "F2 Key", Byte(1969), kFunctionKey},
}};

}  // namespace

// The value must fit the mask, because it is compared whole but stored masked. Storing 3 with
// shift 6 and mask 0x03 into 0x21 gives bits 0xC0 and the byte 0xE1; the lower six bits stay.
bool ImageField::Store(std::uint8_t* image, int value) const {
    if (Read(image) == value) return false;
    const int bits = mask << shift;
    image[offset] = static_cast<std::uint8_t>((image[offset] & ~bits) | ((value << shift) & bits));
    return true;
}

std::span<const PanelCheckBox> PanelCheckBoxes() {
    return kCheckBoxes;
}
std::span<const PanelRadioGroup> PanelRadioGroups() {
    return kRadioGroups;
}
std::span<const PanelList> PanelLists() {
    return kLists;
}

// The result points into the group's own button array and lives as long as that does.
const PanelButton* ButtonForValue(const PanelRadioGroup& group, int value) {
    for (const PanelButton& button : group.buttons)
        if (button.value == value) return &button;
    return nullptr;
}
