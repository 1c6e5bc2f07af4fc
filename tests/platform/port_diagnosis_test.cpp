// Why a port will not open, as the user is told it: each cause found in what the system says
// (a stand-in says it here), with its fix; and the state of each device in the device lists.
#include "platform/port_diagnosis.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/stand_ins/scripted_device_access.h"

namespace {

using platform::RunningProcess;
using platform::ScriptedDeviceAccess;
using platform::SerialOpen;

// The scripted user starts in neither group: the cases below expect "you are not in it" until one
// adds kDialout to a list itself.
constexpr unsigned kDialout = 20;
constexpr unsigned kUucp = 10;

// Looked for as a whole, backquotes included, so a change to the command or its quoting in the
// advice fails the cases that name it.
const char* const kBrlttyAdvice = "`sudo systemctl mask --now brltty.service brltty-udev.service`";
const char* const kModemManagerAdvice = "`sudo systemctl stop ModemManager`";

// A device node of root's with its group and mode, which this user may open or not.
platform::DeviceNode Node(const std::string& path, unsigned group, const std::string& groupName,
                          unsigned mode, bool mayOpen) {
    // The owner is fixed as 0, root, so a case about the user's own device has to overwrite it
    // afterwards. mayOpen is given apart from mode because the two can disagree: mode 0666 with
    // mayOpen false is a device refused for some reason other than its bits.
    return {true, path, 0, group, mode, "root", groupName, mayOpen};
}

// Each test scripts the system through access and present, then compares whole texts, so a changed
// word in a message shows up here.
class PortDiagnosisTest : public ::testing::Test {
  protected:
    PortDiagnosisTest() {
        // The lambda reads present anew at each call and returns a copy, so a test may change the
        // list between two explanations.
        platform::setSerialDeviceLister([this] { return present; });
    }
    // The lister holds this fixture's address and outlives the test unless replaced. The
    // destructor's body runs before the members are destroyed, so it is dropped while present
    // still exists.
    ~PortDiagnosisTest() override { platform::setSerialDeviceLister(nullptr); }

    // Goes through both steps, first the look-up that asks access, then the wording made from what
    // it found. "COM1" is the port name the expected texts begin with.
    std::string Explain(SerialOpen result, const std::string& path = "/dev/ttyUSB0") {
        return platform::ExplainOpenFailure(
            platform::LookUpOpenFailure(access, "COM1", path, result));
    }

    // The table tests assign {} to it before each case, so nothing scripted for one case reaches
    // the next.
    ScriptedDeviceAccess access;
    std::vector<platform::SerialDeviceInfo> present;
};

// What the system is made to say in a case, the result of the open, and what the user is told:
// the text's first sentences, and a part of the advice after them ("" for none: the text is
// those sentences alone).
struct Case {
    const char* name;
    // Runs on a freshly reset access, so it sets just what differs from a system where the device
    // is there, may be opened and is held by nobody.
    std::function<void(ScriptedDeviceAccess&)> system;
    SerialOpen result;
    // With told and advice both "", the case demands an empty explanation, not merely an unchecked
    // one.
    std::string told;
    std::string advice;
};

// Without advice the text must match to its last character; with advice, whatever stands between
// the first sentences and the advice is left unchecked.
void ExpectTold(const Case& c, const std::string& text) {
    if (c.advice.empty()) {
        EXPECT_EQ(text, c.told) << c.name;
        return;
    }
    EXPECT_TRUE(text.starts_with(c.told)) << c.name << ":\n" << text;
    const auto advice = text.find(c.advice);
    EXPECT_NE(advice, std::string::npos) << c.name << ":\n" << text;
    // The first and last places found are the same just when the advice occurs once: found at 80
    // and again at 200, find gives 80 and rfind 200, and the check fails. If it is absent both
    // give npos, so the check above is the one that reports it.
    EXPECT_EQ(advice, text.rfind(c.advice)) << c.name << ": given twice\n" << text;
}

TEST_F(PortDiagnosisTest, AMissingDeviceAsksForTheCableAndListsTheDevicesPresent) {
    // An empty node is a device that does not exist. That differs from a path with no entry in
    // nodes, which counts as there and open to the user.
    access.nodes["/dev/ttyUSB0"] = {};
    EXPECT_EQ(Explain(SerialOpen::CannotOpen),
              "COM1 (/dev/ttyUSB0) is not there. Is the cable plugged in?\n"
              "No serial device is present.");
    // The first device has all its fields, so maker, description and USB number go in the
    // brackets, but its by-id link is not shown. The second has a path alone and must get no empty
    // brackets.
    present = {{"/dev/ttyUSB1", "FT232R USB UART", "/dev/serial/by-id/usb-FTDI-port0", "FTDI",
                "0403:6001"},
               {"/dev/ttyACM0", ""}};
    EXPECT_EQ(Explain(SerialOpen::CannotOpen),
              "COM1 (/dev/ttyUSB0) is not there. Is the cable plugged in?\n"
              "Serial devices present:\n"
              "  /dev/ttyUSB1 (FTDI FT232R USB UART, USB 0403:6001)\n"
              "  /dev/ttyACM0");
}

TEST_F(PortDiagnosisTest, ADeviceTheUserMayNotOpenNamesTheGroupOrTheNewLogin) {
    const auto denied = [](unsigned group, const char* name, unsigned mode) {
        // Captured by value, since the parameters are gone by the time a case calls the lambda.
        return [=](ScriptedDeviceAccess& a) {
            a.nodes["/dev/ttyUSB0"] = Node("/dev/ttyUSB0", group, name, mode, false);
        };
    };
    // Joining a group is advised when its bits would help: 0660 gives dialout read and write,
    // while 0600 gives it nothing, so the text says that only root may. Group root is not offered
    // even with 0660; both of these get the rules file as advice instead.
    const Case cases[] = {
        {"not in the group", denied(kDialout, "dialout", 0660), SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0: it belongs to group dialout, and you are not in it. "
         "Run `sudo usermod -aG dialout alice`, then log out and in again.",
         ""},
        {"the serial group of another system", denied(kUucp, "uucp", 0660), SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0: it belongs to group uucp, and you are not in it. Run "
         "`sudo usermod -aG uucp alice`, then log out and in again.",
         ""},
        {"added to the group after logging in",
         [&](ScriptedDeviceAccess& a) {
             denied(kDialout, "dialout", 0660)(a);
             // Put in the database's list but not the session's: this difference alone turns "you
             // are not in it" into "log out and in again".
             a.user.databaseGroups.push_back(kDialout);
         },
         SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0 yet: you were added to group dialout after this session "
         "began. Log out and in again (or restart the computer).",
         ""},
        {"a user the user database does not know",
         [&](ScriptedDeviceAccess& a) {
             denied(kDialout, "dialout", 0660)(a);
             // With no name to put in the command, the text leaves $USER for the shell to fill in.
             a.user.name.clear();
         },
         SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0: it belongs to group dialout, and you are not in it. "
         "Run `sudo usermod -aG dialout $USER`, then log out and in again.",
         ""},
        {"its owner alone", denied(kDialout, "dialout", 0600), SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0: only root may (mode 0600).", "60-kvclone.rules"},
        {"no group to join", denied(0, "root", 0660), SerialOpen::CannotOpen,
         "You may not open /dev/ttyUSB0: only root and group root may (mode 0660).",
         "60-kvclone.rules"},
        // Refused though its permission bits let the user in (an access list, a security
        // module): nothing to add.
        {"in the group already",
         [&](ScriptedDeviceAccess& a) {
             denied(kDialout, "dialout", 0660)(a);
             // Both lists hold the group, so neither joining it nor a new login would change
             // anything, and no text is given.
             a.user.sessionGroups.push_back(kDialout);
             a.user.databaseGroups.push_back(kDialout);
         },
         SerialOpen::CannotOpen, "", ""},
        {"open to everyone", denied(kDialout, "dialout", 0666), SerialOpen::CannotOpen, "", ""},
        {"the user's own",
         [&](ScriptedDeviceAccess& a) {
             denied(kDialout, "dialout", 0600)(a);
             // Must follow the call above, which replaces the whole node and sets its owner to
             // root.
             a.nodes["/dev/ttyUSB0"].owner = a.user.id;
         },
         SerialOpen::CannotOpen, "", ""},
    };
    for (const Case& c : cases) {
        access = {};
        c.system(access);
        ExpectTold(c, Explain(c.result));
    }
}

// Who holds the device is seen in the processes' open files and in its lock file; this
// program's own hold does not count, and a service that hides its files is named when nothing
// else is seen.
TEST_F(PortDiagnosisTest, ADeviceInUseNamesItsHolderAndTheAdviceThatFits) {
    const auto running = [](std::vector<RunningProcess> processes) {
        return [=](ScriptedDeviceAccess& a) { a.running = processes; };
    };
    // In each process the flag after the name says whether its open files could be seen. With
    // false, the empty file list proves nothing, so brltty and ModemManager are named as possible
    // holders, but systemd is not. A holder that lists the device twice is named once, and two
    // brltty processes share one piece of advice.
    const Case cases[] = {
        {"a braille display service", running({{812, "brltty", true, {"/dev/ttyUSB0"}}}),
         SerialOpen::InUse, "COM1 (/dev/ttyUSB0) is in use by brltty (process 812).\n",
         kBrlttyAdvice},
        {"a modem manager",
         running({{1, "systemd", true, {}}, {640, "ModemManager", true, {"/dev/ttyUSB0"}}}),
         SerialOpen::InUse, "COM1 (/dev/ttyUSB0) is in use by ModemManager (process 640).\n",
         kModemManagerAdvice},
        {"a program of the user's",
         running({{3000, "screen", true, {"/dev/null", "/dev/ttyUSB0", "/dev/ttyUSB0"}}}),
         SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by screen (process 3000). Close it, then try again.", ""},
        {"two programs",
         running({{3000, "screen", true, {"/dev/ttyUSB0"}},
                  {3001, "brltty", true, {"/dev/ttyUSB0"}},
                  {3002, "brltty", true, {"/dev/ttyUSB0"}}}),
         SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by screen (process 3000), brltty (process 3001) and "
         "brltty (process 3002).\nbrltty, the braille display service",
         kBrlttyAdvice},
        {"its lock file alone",
         [](ScriptedDeviceAccess& a) {
             a.running = {{3000, "screen", true, {}}};
             // The lock gives a number alone; the name comes from the running process with that
             // number. The next case has no such process, so its text says just "process 4321".
             a.locks["/dev/ttyUSB0"] = 3000;
         },
         SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by screen (process 3000). Close it, then try again.", ""},
        {"a lock file of a process not seen",
         [](ScriptedDeviceAccess& a) { a.locks["/dev/ttyUSB0"] = 4321; }, SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by process 4321. Close it, then try again.", ""},
        {"locked and open in one process",
         [](ScriptedDeviceAccess& a) {
             a.running = {{3000, "screen", true, {"/dev/ttyUSB0"}}};
             // Found by its open file and by its lock, the process must still be named once.
             a.locks["/dev/ttyUSB0"] = 3000;
         },
         SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by screen (process 3000). Close it, then try again.", ""},
        {"nobody to be seen",
         [](ScriptedDeviceAccess& a) {
             // The own process is passed over, and brltty is not suspected because its files were
             // seen and the device is not among them.
             a.running = {{a.self, "kvclone", true, {"/dev/ttyUSB0"}},
                          {812, "brltty", true, {"/dev/null"}}};
         },
         SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by a program that this user cannot see (one of another "
         "user, or of the system). `sudo fuser -v /dev/ttyUSB0` names it; close it, then try "
         "again.",
         ""},
        {"a hidden braille display service",
         running({{1, "systemd", false, {}}, {812, "brltty", false, {}}}), SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by a program that this user cannot see (one of another "
         "user, or of the system). brltty (process 812) is running and may hold it.\n",
         kBrlttyAdvice},
        {"a hidden modem manager and braille service",
         running({{640, "ModemManager", false, {}}, {812, "brltty", false, {}}}), SerialOpen::InUse,
         "COM1 (/dev/ttyUSB0) is in use by a program that this user cannot see (one of another "
         "user, or of the system). ModemManager (process 640) and brltty (process 812) are "
         "running and may hold it.\nModemManager tries",
         kBrlttyAdvice},
    };
    for (const Case& c : cases) {
        access = {};
        c.system(access);
        ExpectTold(c, Explain(c.result));
    }
}

// A stable name or any other link leads to the device that the processes hold.
TEST_F(PortDiagnosisTest, ADeviceReachedByALinkIsFoundByTheNodeItLeadsTo) {
    const std::string link = "/dev/serial/by-id/usb-FTDI-port0";
    // The key is the link that was asked for, the node's path the device behind it. Holders are
    // matched by that path, while the text keeps the link the user gave.
    access.nodes[link] = Node("/dev/ttyUSB0", kDialout, "dialout", 0660, true);
    access.running = {{3000, "screen", true, {"/dev/ttyUSB0"}}};
    EXPECT_EQ(Explain(SerialOpen::InUse, link),
              "COM1 (" + link + ") is in use by screen (process 3000). Close it, then try again.");
}

TEST_F(PortDiagnosisTest, WhatTheSystemCannotExplainIsLeftToTheReason) {
    EXPECT_EQ(Explain(SerialOpen::CannotOpen), "");  // there, and this user may open it
    EXPECT_EQ(Explain(SerialOpen::AlreadyOpen), "");
    access.nodes["/dev/ttyUSB0"] = {};
    // The node is missing here, yet the result of the open decides first: only CannotOpen leads to
    // the question about the cable.
    EXPECT_EQ(Explain(SerialOpen::Unsupported), "");
    EXPECT_EQ(Explain(SerialOpen::AlreadyOpen), "");  // gone, and held here until closed
}

TEST_F(PortDiagnosisTest, EachDeviceSaysWhetherItMayBeOpenedNow) {
    access.nodes["/dev/ttyUSB1"] = {};
    access.nodes["/dev/ttyUSB2"] = Node("/dev/ttyUSB2", kDialout, "dialout", 0660, false);
    // A group number without a name leaves nothing to put in brackets, so the state reads plain
    // "permission".
    access.nodes["/dev/ttyUSB3"] = Node("/dev/ttyUSB3", 7, "", 0660, false);
    access.nodes["/dev/serial/by-id/x"] = Node("/dev/ttyUSB4", kDialout, "dialout", 0660, true);
    // This program's own hold is left out when a failed open is explained, but here it is
    // reported, as "open in this program".
    access.running = {{812, "brltty", true, {"/dev/ttyUSB4"}},
                      {access.self, "kvclone", true, {"/dev/ttyUSB5"}}};
    // A second holder beside brltty, known by its lock alone. Both are entered under /dev/ttyUSB4
    // though the case asks by the link, and process 900 is not running under any name, so its
    // number stands alone.
    access.locks["/dev/ttyUSB4"] = 900;
    const struct {
        const char* path;
        platform::Availability availability;
        std::string text;
    } cases[] = {
        {"/dev/ttyUSB0", platform::Availability::Ok, "ok"},
        {"/dev/ttyUSB1", platform::Availability::Missing, "missing"},
        {"/dev/ttyUSB2", platform::Availability::Permission, "permission (group dialout)"},
        {"/dev/ttyUSB3", platform::Availability::Permission, "permission"},
        {"/dev/serial/by-id/x", platform::Availability::InUse,
         "in use by brltty (process 812) and process 900"},
        {"/dev/ttyUSB5", platform::Availability::InUse, "open in this program"},
    };
    // Read once and passed to each look-up, so all the states come from the same list of
    // processes.
    const auto processes = access.processes();
    for (const auto& c : cases) {
        const platform::DeviceState state = platform::StateOf(access, c.path, processes);
        // Checked apart from the text because different texts share one value: Permission with and
        // without a group, InUse by others and by this program.
        EXPECT_EQ(state.availability, c.availability) << c.path;
        EXPECT_EQ(platform::StateText(state), c.text) << c.path;
    }
}

// The maker goes before the description unless the description has it already: "FTDI" and "FTDI
// cable" give "FTDI cable". Empty fields leave no stray space or comma, and a device with nothing
// known gives "".
TEST(DescribeDevice, SaysWhatTheSystemKnowsOnce) {
    const struct {
        platform::SerialDeviceInfo device;
        std::string text;
    } cases[] = {
        {{"/dev/ttyUSB0", "FT232R USB UART", "", "FTDI", "0403:6001"},
         "FTDI FT232R USB UART, USB 0403:6001"},
        {{"/dev/ttyUSB0", "FTDI cable", "", "FTDI", ""}, "FTDI cable"},
        {{"/dev/ttyUSB0", "", "", "Prolific", ""}, "Prolific"},
        {{"/dev/ttyUSB0", "", "", "", "1a86:7523"}, "USB 1a86:7523"},
        {{"/dev/ttyUSB0", "", "", "", ""}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::DescribeDevice(c.device), c.text);
}

}  // namespace
