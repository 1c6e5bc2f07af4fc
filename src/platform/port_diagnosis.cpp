/*
 * Finds out why a serial device would not open and words the cause and its cure for the user.
 * LookUpOpenFailure collects the facts through DeviceAccess into an OpenFailure;
 * ExplainOpenFailure then works from that record alone, taking the first entry of kCauses whose
 * test fits. The tests and texts rely on the fields that the lookup fills for that result, so a
 * new cause may need a new lookup as well. StateOf and StateText are the short form for device
 * lists.
 */
#include "platform/port_diagnosis.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// The system services that take serial devices of their own accord, and what to do about each.
struct Service {
    const char* name;
    const char* advice;
};
constexpr Service kServices[] = {
    {"brltty",
     "brltty, the braille display service, takes USB serial cables whose chip braille displays "
     "use too. If no braille display is used here, stop it and keep it from starting again: "
     "`sudo systemctl mask --now brltty.service brltty-udev.service` (or remove it: `sudo apt "
     "remove brltty`), then plug the cable in again."},
    {"ModemManager",
     "ModemManager tries each new serial device as a modem, which holds it for up to a minute "
     "after it is plugged in. The udev rule that comes with the program (60-kvclone.rules) keeps "
     "it off the common cable chips; for another chip add it to the rule (see the README), or "
     "stop the service: `sudo systemctl stop ModemManager`. Then plug the cable in again."},
};

// The name must match in full and in case. The result points into kServices, so the same service
// gives the same pointer each time, which AdviceFor relies on; nullptr for a name not listed, the
// empty one included.
const Service* ServiceNamed(const std::string& name) {
    const auto found = std::find_if(std::begin(kServices), std::end(kServices),
                                    [&](const Service& s) { return name == s.name; });
    return found == std::end(kServices) ? nullptr : found;
}

bool Contains(const std::vector<unsigned>& ids, unsigned id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string ProcessText(const Holder& holder) {
    const std::string process = "process " + std::to_string(holder.pid);
    return holder.name.empty() ? process : holder.name + " (" + process + ")";
}

// "brltty (process 812)", "a (process 1) and b (process 2)".
std::string ProcessesText(const std::vector<Holder>& holders) {
    std::string text;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // With three holders a, b and c, i = 1 puts ", " before b, and i = 2, where i + 1 equals
        // the size, puts " and " before c.
        if (i > 0) text += i + 1 == holders.size() ? " and " : ", ";
        text += ProcessText(holders[i]);
    }
    return text;
}

// The advice for each service among the processes, once each.
std::string AdviceFor(const std::vector<Holder>& holders) {
    std::string advice;
    std::vector<const Service*> given;
    for (const Holder& holder : holders) {
        const Service* service = ServiceNamed(holder.name);
        // Two processes of one service, say brltty as 812 and 813, find the same entry, so the
        // second adds nothing.
        if (!service || std::find(given.begin(), given.end(), service) != given.end()) continue;
        given.push_back(service);
        advice += std::string("\n") + service->advice;
    }
    return advice;
}

// The processes that hold the device, by their descriptors or its lock file.
std::vector<Holder> HoldersOf(DeviceAccess& access, const std::string& devicePath,
                              const std::vector<RunningProcess>& processes) {
    const int self = access.ownProcess();
    std::vector<Holder> holders;
    // Adds a process once, though it may both have the device open and have locked it. A lock can
    // name a pid that is not in the list; its name then stays empty and ProcessText gives the
    // number alone.
    const auto add = [&](int pid) {
        if (std::any_of(holders.begin(), holders.end(), [&](auto& h) { return h.pid == pid; }))
            return;
        const auto process = std::find_if(processes.begin(), processes.end(),
                                          [&](const RunningProcess& p) { return p.pid == pid; });
        holders.push_back({pid, process == processes.end() ? "" : process->name, pid == self});
    };
    for (const RunningProcess& process : processes) {
        const auto& files = process.openFiles;
        if (std::find(files.begin(), files.end(), devicePath) != files.end()) add(process.pid);
    }
    if (const int locker = access.lockHolder(devicePath)) add(locker);
    return holders;
}

// The services running whose open files this user may not see: one of them may hold it.
std::vector<Holder> HiddenServices(const std::vector<RunningProcess>& processes) {
    // With their files hidden, HoldersOf can find these only by a lock. A service whose files were
    // seen is left out, as its open files have already been checked.
    std::vector<Holder> suspects;
    for (const RunningProcess& process : processes)
        if (!process.filesSeen && ServiceNamed(process.name))
            suspects.push_back({process.pid, process.name, false});
    return suspects;
}

// --- the causes, each with its text ---

std::string PortAndPath(const OpenFailure& f) {
    return f.port + " (" + f.path + ")";
}

bool IsMissing(const OpenFailure& f) {
    return f.result == SerialOpen::CannotOpen && !f.node.exists;
}

std::string Missing(const OpenFailure& f) {
    std::string text = PortAndPath(f) + " is not there. Is the cable plugged in?\n";
    if (f.present.empty()) return text + "No serial device is present.";
    text += "Serial devices present:";
    for (const SerialDeviceInfo& device : f.present) {
        const std::string what = DescribeDevice(device);
        text += "\n  " + device.path + (what.empty() ? "" : " (" + what + ")");
    }
    return text;
}

// Refused, and its permission bits say why: neither its owner, its group as this session has
// it, nor everyone may read and write it.
bool Denied(const OpenFailure& f) {
    const DeviceNode& node = f.node;
    if (f.result != SerialOpen::CannotOpen || !node.exists || node.mayOpen) return false;
    // Both bits are needed, read and write. For mode 0660, owner 0 and group 20, user 1000 whose
    // session lacks group 20 fails all three tests: not the owner, not in the group, and 0660 & 06
    // is 0. If the bits do grant access yet mayOpen is false, this returns false, no cause fits,
    // and ExplainOpenFailure gives an empty text.
    const bool owner = f.account.id == node.owner && (node.mode & 0600u) == 0600u;
    // The session's groups count here, not the database's: a group added after login has no effect
    // on this session yet.
    const bool group = Contains(f.account.sessionGroups, node.group) && (node.mode & 060u) == 060u;
    return !owner && !group && (node.mode & 06u) != 06u;
}

// The device's group may open it, and is one a user may be put in.
bool GroupMayOpen(const DeviceNode& node) {
    // Group 0 is left out, and so is a group without a name, since JoinGroup has to put the name
    // in its command.
    return (node.mode & 060u) == 060u && node.group != 0 && !node.groupName.empty();
}

// Denied has already shown that the session lacks the group, because GroupMayOpen says the group
// bits would do; finding it in the database means that only a new login is missing.
bool NeedsNewLogin(const OpenFailure& f) {
    return Denied(f) && GroupMayOpen(f.node) && Contains(f.account.databaseGroups, f.node.group);
}

std::string NewLogin(const OpenFailure& f) {
    return "You may not open " + f.path + " yet: you were added to group " + f.node.groupName +
           " after this session began. Log out and in again (or restart the computer).";
}

bool NeedsGroup(const OpenFailure& f) {
    return Denied(f) && GroupMayOpen(f.node) && !Contains(f.account.databaseGroups, f.node.group);
}

std::string JoinGroup(const OpenFailure& f) {
    const std::string user = f.account.name.empty() ? "$USER" : f.account.name;
    return "You may not open " + f.path + ": it belongs to group " + f.node.groupName +
           ", and you are not in it. Run `sudo usermod -aG " + f.node.groupName + " " + user +
           "`, then log out and in again.";
}

// Takes what the two tests above leave, so a denied device fits exactly one of the three.
bool ClosedToOthers(const OpenFailure& f) {
    return Denied(f) && !GroupMayOpen(f.node);
}

std::string ClosedTo(const OpenFailure& f) {
    const DeviceNode& node = f.node;
    const auto name = [](const std::string& known, unsigned id) {
        return known.empty() ? std::to_string(id) : known;
    };
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", node.mode);
    // True here only for group 0 or a group without a name, as ClosedToOthers has ruled out the
    // rest; an unknown name is replaced by its number.
    const bool groupToo = (node.mode & 060u) == 060u;
    return "You may not open " + f.path + ": only " + name(node.ownerName, node.owner) +
           (groupToo ? " and group " + name(node.groupName, node.group) : "") + " may (mode " +
           mode +
           "). The udev rule that comes with the program (60-kvclone.rules) lets the user "
           "at the seat open the common cable chips; for another chip add it to the rule (see the "
           "README), then plug the cable in again.";
}

bool HolderSeen(const OpenFailure& f) {
    return f.result == SerialOpen::InUse && !f.holders.empty();
}

std::string HeldBy(const OpenFailure& f) {
    // Known advice brings its own newline and replaces the plain request to close the program.
    const std::string advice = AdviceFor(f.holders);
    return PortAndPath(f) + " is in use by " + ProcessesText(f.holders) + "." +
           (advice.empty() ? " Close it, then try again." : advice);
}

bool HolderUnseen(const OpenFailure& f) {
    return f.result == SerialOpen::InUse && f.holders.empty();
}

std::string HeldUnseen(const OpenFailure& f) {
    const std::string text = PortAndPath(f) +
                             " is in use by a program that this user cannot see (one of another "
                             "user, or of the system).";
    if (f.suspects.empty())
        return text + " `sudo fuser -v " + f.node.path + "` names it; close it, then try again.";
    return text + " " + ProcessesText(f.suspects) + (f.suspects.size() > 1 ? " are" : " is") +
           " running and may hold it." + AdviceFor(f.suspects);
}

struct Cause {
    bool (*applies)(const OpenFailure&);
    std::string (*explain)(const OpenFailure&);
};
// The tests exclude one another, so the order decides nothing as they stand; a new test that
// overlaps a wider one must come before it. Each text may assume that its own test held.
constexpr Cause kCauses[] = {
    {IsMissing, Missing},       {NeedsNewLogin, NewLogin}, {NeedsGroup, JoinGroup},
    {ClosedToOthers, ClosedTo}, {HolderSeen, HeldBy},      {HolderUnseen, HeldUnseen},
};

}  // namespace

// Leaves empty what the result does not call for: present is filled only for a missing device,
// account only for a refused one, holders or suspects only for one in use.
OpenFailure LookUpOpenFailure(DeviceAccess& access, const std::string& port,
                              const std::string& path, SerialOpen result) {
    OpenFailure failure{port, path, result, access.node(path)};
    const bool cannotOpen = result == SerialOpen::CannotOpen;
    if (cannotOpen && !failure.node.exists) failure.present = listSerialDevices();
    if (cannotOpen && failure.node.exists && !failure.node.mayOpen)
        failure.account = access.account();
    if (result != SerialOpen::InUse) return failure;
    const std::vector<RunningProcess> processes = access.processes();
    // This program's own hold on it would have made the open "already open".
    for (const Holder& holder : HoldersOf(access, failure.node.path, processes))
        if (!holder.self) failure.holders.push_back(holder);
    if (failure.holders.empty()) failure.suspects = HiddenServices(processes);
    return failure;
}

std::string ExplainOpenFailure(const OpenFailure& failure) {
    for (const Cause& cause : kCauses)
        if (cause.applies(failure)) return cause.explain(failure);
    return "";
}

DeviceState StateOf(DeviceAccess& access, const std::string& path,
                    const std::vector<RunningProcess>& processes) {
    const DeviceNode node = access.node(path);
    if (!node.exists) return {Availability::Missing, "", {}};
    if (!node.mayOpen) return {Availability::Permission, node.groupName, {}};
    // Unlike LookUpOpenFailure, this keeps the program's own process, which StateText needs to say
    // "open in this program".
    std::vector<Holder> holders = HoldersOf(access, node.path, processes);
    if (holders.empty()) return {};
    return {Availability::InUse, "", std::move(holders)};
}

std::string StateText(const DeviceState& state) {
    switch (state.availability) {
        case Availability::Missing:
            return "missing";
        case Availability::Permission:
            return state.group.empty() ? "permission" : "permission (group " + state.group + ")";
        case Availability::InUse:
            return state.holders.size() == 1 && state.holders[0].self
                       ? "open in this program"
                       : "in use by " + ProcessesText(state.holders);
        default:
            return "ok";
    }
}

std::string DescribeDevice(const SerialDeviceInfo& device) {
    std::string text = device.description;
    // A maker already in the description is not repeated: "FTDI" with "FT232R USB UART" is joined,
    // while "FTDI FT232R" stays as it is. The search minds case.
    if (!device.maker.empty() && text.find(device.maker) == std::string::npos)
        text = text.empty() ? device.maker : device.maker + " " + text;
    if (!device.usbId.empty()) text += (text.empty() ? "USB " : ", USB ") + device.usbId;
    return text;
}

}  // namespace platform
