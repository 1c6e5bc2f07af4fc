#include "transfer/clone_port.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/port_diagnosis.h"
#include "radio/radio.h"
#include "resources/dialogs.h"

namespace {

constexpr int kHighestPort = 9;
// The device list follows the devices plugged in and out while the setup dialog is open.
constexpr int kDeviceListTimer = 1;
constexpr int kDeviceListTimerMs = 1000;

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

// The names the device list offers for a port, in its order: the device the port stands for
// now, then every serial device present by its path, then by its stable name.
std::vector<std::string> OfferedNames(const std::string& current,
                                      const std::vector<platform::SerialDeviceInfo>& devices) {
    std::vector<std::string> names{current};
    for (const auto& device : devices)
        if (device.path != current) names.push_back(device.path);
    for (const auto& device : devices)
        if (!device.stableName.empty() && device.stableName != current)
            names.push_back(device.stableName);
    return names;
}

// A line of the list: the name, what the system says it is (a stable name: the device it
// stands for) and whether it may be opened now.
std::string DeviceLine(platform::DeviceAccess& access, const std::string& name,
                       const std::vector<platform::SerialDeviceInfo>& devices,
                       const std::vector<platform::RunningProcess>& processes) {
    const auto device = std::find_if(devices.begin(), devices.end(), [&](const auto& d) {
        return d.path == name || d.stableName == name;
    });
    std::string what;
    if (device != devices.end())
        what = name == device->path ? platform::DescribeDevice(*device) : device->path;
    const std::string state = platform::StateText(platform::StateOf(access, name, processes));
    return name + (what.empty() ? "" : "  " + what) + "  [" + state + "]";
}

// The device list of the setup dialog for the port entry.
void OfferDevices(PortSetupChoice& setup, platform::Dialog& dialog, int index) {
    dialog.clearItems(IdcPortDevice);
    setup.offeredDevices.clear();
    const bool port = index >= 1 && index <= kHighestPort;
    dialog.enable(IdcPortDevice, port);
    if (!port) return;
    const auto devices = platform::listSerialDevices();
    const auto processes = setup.port.deviceAccess.processes();
    setup.offeredDevices = OfferedNames(PortDevice(index), devices);
    for (const std::string& name : setup.offeredDevices)
        dialog.addItem(IdcPortDevice,
                       DeviceLine(setup.port.deviceAccess, name, devices, processes));
    dialog.setSelection(IdcPortDevice, 0);
}

std::string SelectedDevice(const PortSetupChoice& setup, const platform::Dialog& dialog,
                           int portNumber) {
    const std::vector<std::string>& offeredDevices = setup.offeredDevices;
    const int chosen = dialog.selection(IdcPortDevice);
    if (chosen >= 0 && chosen < static_cast<int>(offeredDevices.size()))
        return offeredDevices[chosen];
    // None has no device; a port without a usable selection keeps the device it stands for now.
    return portNumber == 0 ? "" : PortDevice(portNumber);
}

// A device plugged in or out: the list follows, and keeps the device chosen while it is there.
void RefreshDevices(PortSetupChoice& setup, platform::Dialog& dialog) {
    const int index = dialog.selection(IdcPortList);
    if (index < 1 || index > kHighestPort) return;
    if (OfferedNames(PortDevice(index), platform::listSerialDevices()) == setup.offeredDevices)
        return;
    const std::string chosen = SelectedDevice(setup, dialog, index);
    OfferDevices(setup, dialog, index);
    const auto& offered = setup.offeredDevices;
    const auto kept = std::find(offered.begin(), offered.end(), chosen);
    if (kept != offered.end()) dialog.setSelection(IdcPortDevice, kept - offered.begin());
}

}  // namespace

// Opens the device as COMn with the settings and raises DTR and RTS; a device without modem
// lines (a pseudo-terminal) refuses them, which does not make the open fail.
platform::SerialOpen ClonePort::OpenDevice(const std::string& path,
                                           const platform::LineSettings& settings,
                                           std::string& detail) {
    auto port = platform::createSerialPort();
    if (!port) return platform::SerialOpen::CannotOpen;
    const auto result = port->open(path, settings);
    if (result != platform::SerialOpen::Opened) {
        detail = port->openDetail();
        return result;
    }
    port->setDtr(true);
    port->setRts(true);
    device = std::move(port);
    CommId = PortNumber - 1;  // COM1 is identifier 0
    PortOpen = 1;
    portLost = false;
    return result;
}

// Opens the configured port on the device; says why when it will not open.
int ClonePort::OpenPortOn(platform::Window* owner, const std::string& path,
                          const std::string& settings) {
    platform::LineSettings line;
    platform::parseLineSettings(settings, line);  // a text it cannot read leaves 9600,N,8,2
    std::string detail;
    const auto result = OpenDevice(path, line, detail);
    if (result == platform::SerialOpen::Opened) return 1;
    const auto failure =
        platform::LookUpOpenFailure(deviceAccess, ComName(PortNumber), path, result);
    std::string text = platform::ExplainOpenFailure(failure);
    if (text.empty()) {
        text = ComName(PortNumber) + ": " + Reason(result) + " (" + path + ")";
        if (!detail.empty()) text += "\n" + detail;
    }
    platform::host().messageBox(owner, text, "", platform::Icon::None, platform::Buttons::Ok);
    return 0;
}

// A device that has gone away is closed as soon as it is asked for, so that it does not hold
// the device's name (a cable plugged in again comes back under it) and the next transfer opens
// it afresh.
platform::SerialPort* ClonePort::CommDevice(int commId) {
    if (PortOpen && device->isGone()) {
        ClosePort();
        portLost = true;
    }
    return PortOpen && commId == CommId ? device.get() : nullptr;
}

std::string PortDevice(int portNumber) {
#ifdef _WIN32
    const std::string usual = ComName(portNumber);
#else
    // COM numbers start at 1 and these device names at 0: COM3 becomes /dev/ttyUSB2.
    const std::string usual = "/dev/ttyUSB" + std::to_string(portNumber - 1);
#endif
    return platform::host().profile().getString("Ports", ComName(portNumber), usual, kPathLength);
}

int ClonePort::OpenPort(platform::Window* owner, const std::string& settings) {
    if (PortOpen) ClosePort();
    if (PortNumber == 0) return 0;
    return OpenPortOn(owner, PortDevice(PortNumber), settings);
}

void ClonePort::ClosePort() {
    // A second call, such as the destructor's after an explicit close, finds device null and must
    // stop here.
    if (!PortOpen) return;
    PortOpen = 0;
    device->setDtr(false);
    device->setRts(false);
    device->close();
    device.reset();
}

int ClonePort::PortForTransfer(platform::Window* owner, const std::string& settings) {
    if (OpenPort(owner, settings)) return 1;
    return ChoosePort(owner, settings);
}

int ClonePort::SetupPort(platform::Window* owner, const std::string& settings) {
    const int opened = ChoosePort(owner, settings);
    ClosePort();
    return opened;
}

int ClonePort::ChoosePort(platform::Window* owner, const std::string& settings) {
    for (;;) {
        PortSetupChoice setup(*this);
        const auto choice = platform::host().runModal(
            owner, DlgProcSetupPort,
            [&setup](platform::Dialog& dialog, const platform::Message& message) {
                return DLGPROCSETUPPORT(setup, dialog, message);
            },
            0);
        const std::string& chosenDevice = setup.chosenDevice;
        if (choice < 0) return PortOpen;
        const int oldNumber = PortNumber;
        ClosePort();
        PortNumber = static_cast<int>(choice);
        if (PortNumber == 0 || OpenPortOn(owner, chosenDevice, settings)) {
            auto& profile = platform::host().profile();
            if (PortNumber != oldNumber)
                profile.writeString(settingsSection, "Com", std::to_string(PortNumber));
            if (PortNumber != 0 && chosenDevice != PortDevice(PortNumber))
                profile.writeString("Ports", ComName(PortNumber), chosenDevice);
            portLost = false;
            return PortOpen;
        }
        PortNumber = oldNumber;  // the new port would not open: the old one stays configured
    }
}

std::intptr_t DLGPROCSETUPPORT(PortSetupChoice& setup, platform::Dialog& dialog,
                               const platform::Message& message) {
    int& portNumber = setup.port.PortNumber;
    if (std::holds_alternative<platform::InitDialog>(message)) {
        if (portNumber < 0 || portNumber > kHighestPort) portNumber = 0;
        dialog.addItem(IdcPortList, "None");
        for (int n = 1; n <= kHighestPort; ++n) dialog.addItem(IdcPortList, ComName(n));
        dialog.setSelection(IdcPortList, portNumber);
        OfferDevices(setup, dialog, portNumber);
        dialog.startTimer(kDeviceListTimer, kDeviceListTimerMs);
        return 1;
    }
    if (std::holds_alternative<platform::TimerTick>(message)) {
        RefreshDevices(setup, dialog);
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
            if (chosen < 0 || chosen > kHighestPort) {
                platform::host().messageBox(&dialog, "Invalid Port", "", platform::Icon::None,
                                            platform::Buttons::Ok);
                return 1;
            }
            setup.chosenDevice = SelectedDevice(setup, dialog, chosen);
            dialog.end(chosen);
            return 1;
        }
        case platform::IDCANCEL:
            dialog.end(-1);
            return 1;
        case IdcPortList:
            if (command->notify == platform::Notify::SelectionChanged)
                OfferDevices(setup, dialog, dialog.selection(IdcPortList));
            return 1;
        default:
            return 0;
    }
}
