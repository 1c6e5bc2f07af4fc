/*
 * Owns the program's one serial device and the choice of the COM port behind it. OpenDevice sets
 * device, deviceSettings, CommId and PortOpen together once an open has succeeded, and ClosePort
 * ends that state. An identifier from PortId is turned into the device by CommDevice at each use,
 * which gives nullptr once the port is closed. SetupPort lets the user choose a port, repeating
 * the dialog until a choice works or is cancelled.
 */
#include "transfer/serial_port.h"

#include <memory>

#include "platform/host.h"
#include "radio/radio.h"
#include "resources/dialogs.h"

// 1 to 9 for COM1 to COM9, 0 for no port.
int PortNumber = 0;
// Keeps its last value after a close, so it has to be read together with PortOpen.
int CommId = 0;
int PortOpen = 0;

namespace {

std::unique_ptr<platform::SerialPort> device;
// Survives ClosePort; SetupPort needs it to reopen the former port with the settings it had.
platform::LineSettings deviceSettings;

constexpr int kHighestPort = 9;

std::string ComName(int portNumber) {
    return "COM" + std::to_string(portNumber);
}

const char* Reason(platform::SerialOpen result) {
    switch (result) {
        case platform::SerialOpen::InUse:
            return "Device in use.";
        case platform::SerialOpen::AlreadyOpen:
            return "Device already open.";
        case platform::SerialOpen::Unsupported:
            return "Unsupported device.";
        default:
            return "Cannot open port.";
    }
}

// Opens COMn with the settings and raises DTR and RTS; a device without modem lines (a
// pseudo-terminal) refuses them, which does not make the open fail.
platform::SerialOpen OpenDevice(int portNumber, const platform::LineSettings& settings,
                                std::string& detail) {
    // The new port stays local until it has opened, so a failure leaves the globals untouched.
    auto port = platform::createSerialPort();
    if (!port) return platform::SerialOpen::CannotOpen;
    const auto result = port->open(PortDevice(portNumber), settings);
    if (result != platform::SerialOpen::Opened) {
        detail = port->openDetail();
        return result;
    }
    port->setDtr(true);
    port->setRts(true);
    device = std::move(port);
    deviceSettings = settings;
    CommId = portNumber - 1;  // COM1 is identifier 0
    PortOpen = 1;
    return result;
}

// The list index equals the port number, because "None" takes index 0. For "None" or no selection
// the text is emptied.
void ShowDevice(platform::Dialog& dialog, int index) {
    dialog.setText(IdcPortDevice, index >= 1 && index <= kHighestPort ? PortDevice(index) : "");
}

}  // namespace

int IsPortOpen() {
    return PortOpen;
}

int PortId() {
    return PortOpen ? CommId : -1;
}

platform::SerialPort* CommDevice(int commId) {
    // An identifier taken before a switch to another port no longer matches and gives nullptr.
    return PortOpen && commId == CommId ? device.get() : nullptr;
}

std::string PortDevice(int portNumber) {
#ifdef _WIN32
    const std::string usual = ComName(portNumber);
#else
    // These devices count from 0, so COM1 stands for /dev/ttyUSB0.
    const std::string usual = "/dev/ttyUSB" + std::to_string(portNumber - 1);
#endif
    return platform::host().profile().getString("Ports", ComName(portNumber), usual, kPathLength);
}

// Closes the open port first, even when PortNumber is 0 and nothing follows. Gives 1 for an opened
// port and 0 otherwise; a failed open has then already been shown to the user.
int OpenPort(platform::Window* owner, const std::string& settings) {
    if (PortOpen) ClosePort();
    if (PortNumber == 0) return 0;
    platform::LineSettings line;
    platform::parseLineSettings(settings, line);  // a text it cannot read leaves 9600,N,8,2
    std::string detail;
    const auto result = OpenDevice(PortNumber, line, detail);
    if (result == platform::SerialOpen::Opened) return 1;
    std::string text = ComName(PortNumber) + ": " + Reason(result);
    if (!detail.empty()) text += "\n" + detail;
    platform::host().messageBox(owner, text, "", platform::Icon::None, platform::Buttons::Ok);
    return 0;
}

// PortOpen is cleared first, so CommDevice gives nullptr from the start of the shutdown. A second
// call returns at once.
void ClosePort() {
    if (!PortOpen) return;
    PortOpen = 0;
    device->setDtr(false);
    device->setRts(false);
    device->close();
    device.reset();
}

// Returns PortOpen, so choosing "None" gives 0, and Cancel leaves the port as it stands. Changing
// from COM3 to COM5 stores "5" once COM5 has opened; if it fails, PortNumber returns to 3, COM3 is
// reopened if it was open, and the dialog appears again.
int SetupPort(platform::Window* owner, const std::string& settings) {
    for (;;) {
        const auto choice = platform::host().runModal(owner, DlgProcSetupPort, DLGPROCSETUPPORT, 0);
        if (choice < 0) return PortOpen;
        const bool wasOpen = PortOpen;
        const int oldNumber = PortNumber;
        const platform::LineSettings kept = deviceSettings;
        ClosePort();
        PortNumber = static_cast<int>(choice);
        if (PortNumber == 0 || OpenPort(owner, settings)) {
            if (PortNumber != oldNumber)
                platform::host().profile().writeString(theRadio().settingsSection, "Com",
                                                       std::to_string(PortNumber));
            return PortOpen;
        }
        // The new port would not open: go back to the old one, as it was.
        PortNumber = oldNumber;
        std::string ignored;
        // Uses OpenDevice rather than OpenPort, to keep the former line settings and show no
        // second message.
        if (wasOpen) OpenDevice(PortNumber, kept, ignored);
    }
}

// Ends with the chosen port number, or -1 for Cancel and close, which SetupPort tells apart by the
// sign.
std::intptr_t DLGPROCSETUPPORT(platform::Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        // The number is used as a list index below, so one outside 0 to 9 becomes "None".
        if (PortNumber < 0 || PortNumber > kHighestPort) PortNumber = 0;
        dialog.addItem(IdcPortList, "None");
        for (int n = 1; n <= kHighestPort; ++n) dialog.addItem(IdcPortList, ComName(n));
        dialog.setSelection(IdcPortList, PortNumber);
        ShowDevice(dialog, PortNumber);
        return 1;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    switch (command->id) {
        case platform::IDOK: {
            const int chosen = dialog.selection(IdcPortList);
            // An invalid selection keeps the dialog open.
            if (chosen < 0 || chosen > kHighestPort) {
                platform::host().messageBox(&dialog, "Invalid Port", "", platform::Icon::None,
                                            platform::Buttons::Ok);
                return 1;
            }
            dialog.end(chosen);
            return 1;
        }
        case platform::IDCANCEL:
            dialog.end(-1);
            return 1;
        case IdcPortList:
            if (command->notify == platform::Notify::SelectionChanged)
                ShowDevice(dialog, dialog.selection(IdcPortList));
            return 1;
        default:
            return 0;
    }
}
