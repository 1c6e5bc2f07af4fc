#pragma once
// Why a serial device will not open, told so that the user can put it right: a device that is
// not there (with those that are), one the user may not open (the group to join, or the new
// login that is needed), one another program holds (which one, and what to do about the
// services that take serial cables). And whether each device may be opened now, for the lists
// of devices.
#include <string>
#include <vector>

#include "platform/device_access.h"
#include "platform/serial_port.h"

namespace platform {

// A process that holds a device open, or has locked it.
struct Holder {
    int pid = 0;
    std::string name;   // empty when the process cannot be seen
    bool self = false;  // this program
};

// What the system says about a device that would not open.
struct OpenFailure {
    std::string port;  // what it was opened as: COM1
    std::string path;  // as the port names it
    SerialOpen result = SerialOpen::CannotOpen;
    DeviceNode node;
    Account account;                        // for a device the user may not open
    std::vector<Holder> holders;            // for one in use: the others seen holding it
    std::vector<Holder> suspects;           // and when none is seen, the services running that
                                            // take serial devices, whose files are hidden
    std::vector<SerialDeviceInfo> present;  // for one that is not there: the devices that are
};

// The facts behind the result of an open, looked up as far as the result needs them.
OpenFailure LookUpOpenFailure(DeviceAccess& access, const std::string& port,
                              const std::string& path, SerialOpen result);
// The cause and its fix, as the user is told; empty when the facts say no more than the result.
std::string ExplainOpenFailure(const OpenFailure& failure);

enum class Availability { Ok, Permission, InUse, Missing };

struct DeviceState {
    Availability availability = Availability::Ok;
    std::string group;            // for Permission: the device's group
    std::vector<Holder> holders;  // for InUse
};

// Whether this user may open the device now, found without opening it. The processes are those
// of access.processes(), looked up once for a whole list of devices.
DeviceState StateOf(DeviceAccess& access, const std::string& path,
                    const std::vector<RunningProcess>& processes);
// "ok", "permission (group dialout)", "in use by brltty (process 812)", "missing".
std::string StateText(const DeviceState& state);
// What the system says a device is: "FTDI FT232R USB UART, USB 0403:6001"; empty when nothing.
std::string DescribeDevice(const SerialDeviceInfo& device);

}  // namespace platform
