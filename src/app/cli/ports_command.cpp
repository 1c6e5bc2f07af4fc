// kvclone-cli ports: the serial devices present (or those named), what the system says each is,
// and whether this user may open it now.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "json_output.h"
#include "platform/port_diagnosis.h"
#include "platform/qt/qt_serial_port.h"
#include "subcommands.h"

namespace {

using platform::SerialDeviceInfo;

// The availability is cast to int to index this table, so the entries must stay in the order of
// the enumerators, and a new enumerator needs its entry here.
const char* const kAccessNames[] = {"ok", "permission", "in use", "missing"};  // by Availability

// The two print functions unpack this by position as [device, state], so the order of the members
// matters.
struct Surveyed {
    SerialDeviceInfo device;
    platform::DeviceState state;
};

// A device named on the command line, as the list of those present describes it when it is
// one of them (by its path, its stable name or any other link to it).
SerialDeviceInfo Named(platform::DeviceAccess& access, const std::string& name,
                       const std::vector<SerialDeviceInfo>& present) {
    // Resolving the name to its node lets a link match that is neither the listed path nor the
    // stable name.
    const std::string node = access.node(name).path;
    const auto found = std::find_if(present.begin(), present.end(), [&](const auto& device) {
        return device.path == name || device.stableName == name || device.path == node;
    });
    // A device that is not in the list still gets an entry holding just the name as typed, so the
    // report covers it too.
    return found == present.end() ? SerialDeviceInfo{name} : *found;
}

// With no names, surveys the devices present. With names, the result has one entry for each name
// in the order given, so a name typed twice is reported twice.
std::vector<Surveyed> Survey(platform::DeviceAccess& access,
                             const std::vector<std::string>& names) {
    std::vector<SerialDeviceInfo> devices = platform::qt::listQtSerialDevices();
    if (!names.empty()) {
        std::vector<SerialDeviceInfo> named;
        for (const std::string& name : names) named.push_back(Named(access, name, devices));
        devices = named;
    }
    // Fetched once and used for every device, so all of them are judged against the same list of
    // processes.
    const auto processes = access.processes();
    std::vector<Surveyed> surveyed;
    for (const SerialDeviceInfo& device : devices)
        surveyed.push_back({device, platform::StateOf(access, device.path, processes)});
    return surveyed;
}

// Turns an empty text into JSON null, so a reader can tell an unknown value from a real one
// without testing for "".
Json OrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

void PrintPortsJson(const std::vector<Surveyed>& surveyed) {
    // Made an array explicitly, because a default Json value is null: with no devices the document
    // then holds "ports": [] and a reader can loop over it. The holders below need the same.
    Json ports = Json::array();
    for (const auto& [device, state] : surveyed) {
        Json holders = Json::array();
        // The braces build an object, not a list, because each inner pair starts with a string:
        // one holder becomes {"name": ..., "pid": ...}.
        for (const platform::Holder& holder : state.holders)
            holders.push_back({{"name", OrNull(holder.name)}, {"pid", holder.pid}});
        ports.push_back({{"path", device.path},
                         {"stable_name", OrNull(device.stableName)},
                         {"description", OrNull(device.description)},
                         {"maker", OrNull(device.maker)},
                         {"usb_id", OrNull(device.usbId)},
                         {"access", kAccessNames[static_cast<int>(state.availability)]},
                         {"group", OrNull(state.group)},
                         {"holders", holders}});
    }
    PrintJson({{"ports", ports}});
}

void PrintPorts(const std::vector<Surveyed>& surveyed) {
    if (surveyed.empty()) std::cout << "No serial device is present.\n";
    for (const auto& [device, state] : surveyed) {
        std::cout << device.path << ": " << platform::StateText(state) << '\n';
        // The pairs refer to the device's own strings without copying them, which holds because
        // the table lives only within this turn of the loop. Empty values are skipped below, where
        // the JSON form gives null.
        const std::pair<const char*, const std::string&> fields[] = {
            {"stable name", device.stableName},
            {"description", device.description},
            {"maker", device.maker},
            {"usb", device.usbId},
        };
        for (const auto& [label, value] : fields)
            if (!value.empty()) std::cout << "  " << label << ": " << value << '\n';
    }
}

}  // namespace

void AddPortsCommand(Subcommands& commands) {
    struct Options {
        bool json = false;
        std::vector<std::string> devices;
    };
    auto options = std::make_shared<Options>();
    // The run keeps this reference and uses it after parsing, so the clone port's device access
    // must live until the command has run.
    platform::DeviceAccess& access = commands.clonePort().deviceAccess;
    auto* ports = commands.add(
        "ports",
        "list the serial devices present with their stable names, what they are and whether "
        "you may open each now (ok, permission, in use by ...)",
        [options, &access](CRadio&) {
            const auto surveyed = Survey(access, options->devices);
            options->json ? PrintPortsJson(surveyed) : PrintPorts(surveyed);
            // The status is 0 whatever the survey finds: a missing or busy device is a result to
            // report, not a failure of the command.
            return 0;
        });
    ports->add_option("DEVICE", options->devices, "devices to look at in place of those present");
    AddJsonFlag(ports, options->json,
                "ports, each with path, stable_name, description, maker, usb_id (null when not "
                "known), access (\"ok\", \"permission\", \"in use\" or \"missing\"), group (the "
                "device's, for permission) and holders (name and pid of each process holding it)");
}
