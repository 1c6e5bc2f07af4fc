/*
 * Drives the clone port and its setup dialog against scripted serial ports, a scripted system and
 * a scripted user. A test first states what the system will answer: the device entries, the
 * refusals, the device nodes and the devices present. Where a dialog is involved, its handlers are
 * queued before the call that shows it, because that call returns only once a handler has ended
 * the dialog. Afterwards the test compares the state of the port, the opens and closes, the
 * messages and the stored settings.
 */
#include "transfer/clone_port.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/scripted_serial_port.h"
#include "resources/dialogs.h"
#include "support/radio_fixture.h"

namespace {

using platform::SerialOpen;

class ClonePortTest : public RadioTest {
  protected:
    // Every test starts with no port chosen and with an entry for COM2 alone. The lister reads the
    // member at each call, so a test can plug in a device by changing the list halfway.
    ClonePortTest() {
        clonePort.PortNumber = 0;
        ui.memoryProfile.values["ports"]["com2"] = "/dev/pts/7";
        platform::setSerialDeviceLister([this] { return present; });
    }
    // The port is closed here because the scripted ports, a member of this class, are destroyed
    // before the base fixture's clone port. The lister must go too, since it holds a pointer to
    // this fixture.
    ~ClonePortTest() override {
        clonePort.ClosePort();
        platform::setSerialDeviceLister(nullptr);
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }

    // Plays the setup dialog: picks an entry and clicks OK (or Cancel when entry < 0).
    void Choose(int entry) {
        // Each call queues one handler for one showing of the dialog, so two calls answer a dialog
        // that comes back after a failure. Entry 0 is "None" and entry n is COMn.
        ui.whenShown("DlgProcSetupPort", [this, entry](platform::HeadlessDialog& d) {
            if (entry < 0) return ui.click(d, platform::IDCANCEL);
            ui.select(d, IdcPortList, entry);
            ui.click(d, platform::IDOK);
        });
    }
    // The setup dialog alone, on the fixture's port.
    std::intptr_t RunSetupDialog() {
        // The choice lives on this stack frame and the dialog procedure refers to it, which holds
        // because runModal returns only after the dialog has ended. The result is the port number
        // chosen, or -1 when the dialog was cancelled.
        PortSetupChoice setup(clonePort);
        return ui.runModal(
            nullptr, DlgProcSetupPort,
            [&setup](platform::Dialog& d, const platform::Message& m) {
                return DLGPROCSETUPPORT(setup, d, m);
            },
            0);
    }
    // The fallback "-" tells a setting that was never written from a stored "0".
    std::string Com() { return ui.memoryProfile.getString(radio->settingsSection, "Com", "-", 9); }

    platform::ScriptedSerialPorts ports;
    // The serial devices plugged in.
    std::vector<platform::SerialDeviceInfo> present{
        {"/dev/ttyUSB0", "FT232R USB UART", "/dev/serial/by-id/usb-FTDI-port0", "FTDI",
         "0403:6001"},
        {"/dev/ttyACM0", ""}};
};

TEST_F(ClonePortTest, OpensTheMappedDeviceWithTheCloneLineAndRaisedLines) {
    clonePort.PortNumber = 2;
    ASSERT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 1);
    auto* port = ports.openPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->device, "/dev/pts/7");
    EXPECT_EQ(port->settings.baudRate, 9600);
    EXPECT_EQ(port->settings.parity, 'N');
    EXPECT_EQ(port->settings.dataBits, 8);
    EXPECT_EQ(port->settings.stopBits, 2);
    EXPECT_TRUE(port->dtr && port->rts);
    EXPECT_EQ(clonePort.IsPortOpen(), 1);
    // The id is one less than the port number, so COM2 has id 1; -1 means that no port is open.
    // CommDevice gives the device for the open port's id and null for id 0 here.
    EXPECT_EQ(clonePort.PortId(), 1);
    EXPECT_EQ(clonePort.CommDevice(clonePort.PortId()), port);
    EXPECT_EQ(clonePort.CommDevice(0), nullptr);

    clonePort.ClosePort();
    EXPECT_EQ(clonePort.IsPortOpen(), 0);
    EXPECT_EQ(clonePort.PortId(), -1);
    EXPECT_EQ(ports.closes, 1);
    EXPECT_EQ(ports.closesWithLinesUp, 0);  // both lines dropped first
}

// Without an entry, COMn stands for /dev/ttyUSB(n-1), so 9 gives /dev/ttyUSB8. COM2 would be
// /dev/ttyUSB1, but the entry made by the fixture wins.
TEST_F(ClonePortTest, PortsWithoutAnEntryAreTheUsbSerialDevices) {
    EXPECT_EQ(PortDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(PortDevice(9), "/dev/ttyUSB8");
    EXPECT_EQ(PortDevice(2), "/dev/pts/7");
}

TEST_F(ClonePortTest, AModemlessDeviceStillOpens) {
    // A device without modem lines cannot have DTR and RTS raised; that must neither fail the
    // opening nor show a message.
    ports.prepare = [](platform::ScriptedSerialPort& p) { p.modemLines = false; };
    clonePort.PortNumber = 1;
    EXPECT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClonePortTest, NoPortConfiguredOpensNothingAndSaysNothing) {
    // The fixture leaves the port number at 0. The result is the same 0 as for a failed opening,
    // but no serial port is even created, and having no port is not reported as an error.
    EXPECT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(ports.created, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// The failures that the system's answers explain no further: the device is there and may be
// opened.
TEST_F(ClonePortTest, EachOpenFailureNamesThePortAndItsReason) {
    // The detail, when there is one, follows the reason on a line of its own; an empty detail must
    // not leave a stray line break. COM3 has no entry and so stands for /dev/ttyUSB2.
    const struct {
        SerialOpen result;
        std::string detail;
        std::string text;
    } cases[] = {
        {SerialOpen::AlreadyOpen, "", "COM3: Device already open. (/dev/ttyUSB2)"},
        {SerialOpen::Unsupported, "", "COM3: Unsupported device. (/dev/ttyUSB2)"},
        {SerialOpen::CannotOpen, "", "COM3: Cannot open port. (/dev/ttyUSB2)"},
        {SerialOpen::CannotOpen, "No permission to open the device.",
         "COM3: Cannot open port. (/dev/ttyUSB2)\nNo permission to open the device."},
    };
    clonePort.PortNumber = 3;
    for (const auto& c : cases) {
        ports.refuse["/dev/ttyUSB2"] = {c.result, c.detail};
        // Cleared in each round, so that the count of one below belongs to this row alone.
        ui.messages.clear();
        EXPECT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::Ok);
        EXPECT_EQ(clonePort.IsPortOpen(), 0);
    }
}

// A failure that the system's answers explain is told with its cause and its fix instead.
TEST_F(ClonePortTest, AnExplainedFailureTellsItsCauseAndFix) {
    // The node exists and belongs to root and group dialout with mode 0660, and the closing false
    // says that this user may not open it. From this the message can name the group to join; the
    // detail given with the refusal below does not appear in it.
    deviceAccess.nodes["/dev/ttyUSB0"] = {true, "/dev/ttyUSB0", 0,         20,
                                          0660, "root",         "dialout", false};
    ports.refuse["/dev/ttyUSB0"] = {SerialOpen::CannotOpen, "No permission to open the device."};
    clonePort.PortNumber = 1;
    EXPECT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "You may not open /dev/ttyUSB0: it belongs to group dialout, "
                                  "and you are not in it. Run `sudo usermod -aG dialout alice`, "
                                  "then log out and in again."});
}

// The setup checks the chosen port: it is opened, and given back with its lines dropped.
TEST_F(ClonePortTest, ChoosingAnotherPortChecksItAndRemembersIt) {
    clonePort.PortNumber = 1;
    Choose(2);
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 1);
    EXPECT_EQ(clonePort.PortNumber, 2);
    // COM1 was only the chosen number and was never opened, so the one opening and the one closing
    // counted here are both the check of COM2.
    EXPECT_EQ(ports.opened, std::vector<std::string>{"/dev/pts/7"});
    EXPECT_EQ(ports.openPort(), nullptr);
    EXPECT_EQ(clonePort.IsPortOpen(), 0);
    EXPECT_EQ(ports.closes, 1);
    EXPECT_EQ(ports.closesWithLinesUp, 0);
    EXPECT_EQ(Com(), "2");
}

// The open port is closed and opened anew, which makes two ports created: one by the test and one
// by the setup. As the number stays 1, nothing is written to the settings.
TEST_F(ClonePortTest, ChoosingTheSamePortReopensItAndWritesNothing) {
    clonePort.PortNumber = 1;
    clonePort.OpenPort(nullptr, kCloneLineSettings);
    Choose(1);
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 1);
    EXPECT_EQ(ports.created, 2);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

// The setup returns 0 here just as it does after Cancel, so the result alone does not tell the two
// apart; the closed port and the stored "0" do.
TEST_F(ClonePortTest, NoneClosesThePortAndStoresZero) {
    clonePort.PortNumber = 1;
    clonePort.OpenPort(nullptr, kCloneLineSettings);
    Choose(0);
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(clonePort.IsPortOpen(), 0);
    EXPECT_EQ(Com(), "0");
}

// No port is tried on Cancel, so the 0 returned says only that the setup confirmed no port.
TEST_F(ClonePortTest, CancelChangesNothing) {
    clonePort.PortNumber = 1;
    Choose(-1);
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(ports.created, 0);  // nothing opened
    EXPECT_EQ(clonePort.PortNumber, 1);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

TEST_F(ClonePortTest, APortThatFailsKeepsTheOldOneAndBringsBackTheDialog) {
    clonePort.PortNumber = 1;
    ports.refuse["/dev/pts/7"] = {SerialOpen::AlreadyOpen, ""};
    Choose(2);
    // The start value of -1 would remain if the dialog were not shown a second time.
    int shownAgainWith = -1;
    // This second handler answers the dialog that returns after the refusal of COM2. It must end
    // that dialog, or the setup would not return.
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        shownAgainWith = d.selection(IdcPortList);
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "COM2: Device already open. (/dev/pts/7)");
    // The dialog comes back on COM1, the port from before, and not on the refused COM2. The number
    // changes only after a port has opened.
    EXPECT_EQ(shownAgainWith, 1);
    EXPECT_EQ(clonePort.PortNumber, 1);
    EXPECT_EQ(ports.openPort(), nullptr);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

// Here there is no earlier port to fall back on: the number is 0 from the fixture, and it must
// still be 0 after the refusal and the Cancel that follows.
TEST_F(ClonePortTest, AFailureWithoutAnOpenPortLeavesItClosed) {
    ports.refuse["/dev/pts/7"] = {SerialOpen::CannotOpen, ""};
    Choose(2);
    Choose(-1);
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(clonePort.PortNumber, 0);
    EXPECT_EQ(ports.openPort(), nullptr);
}

TEST_F(ClonePortTest, TheDialogListsThePortsAndTheDevicesPresent) {
    clonePort.PortNumber = 2;
    std::vector<std::vector<std::string>> offered;
    // Records the device list as it stands at the call and returns the selected line, so one
    // showing of the dialog can be sampled once for each port picked.
    auto devices = [&](platform::HeadlessDialog& d) {
        std::vector<std::string> items;
        for (int i = 0; i < d.itemCount(IdcPortDevice); ++i)
            items.push_back(d.itemText(IdcPortDevice, i));
        offered.push_back(items);
        return d.selection(IdcPortDevice);
    };
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Setup Port");
        // "None" and COM1 to COM9 make ten entries, so an entry's index is also its port number.
        ASSERT_EQ(d.itemCount(IdcPortList), 10);
        EXPECT_EQ(d.itemText(IdcPortList, 0), "None");
        EXPECT_EQ(d.itemText(IdcPortList, 9), "COM9");
        EXPECT_EQ(d.selection(IdcPortList), 2);
        EXPECT_EQ(devices(d), 0);  // the device the port stands for comes first
        ui.select(d, IdcPortList, 1);
        EXPECT_EQ(devices(d), 0);
        ui.select(d, IdcPortList, 0);
        devices(d);
        EXPECT_FALSE(d.isEnabled(IdcPortDevice));
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(RunSetupDialog(), -1);
    // The port's own device leads, then come the devices present, then their stable names.
    // /dev/pts/7 is not among the devices present, so COM2 adds a line for it; COM1 stands for
    // /dev/ttyUSB0, which is listed once and not repeated. "None" empties the list. A device
    // without a description shows its path alone.
    const std::vector<std::vector<std::string>> expected{
        {"/dev/pts/7  [ok]", "/dev/ttyUSB0  FTDI FT232R USB UART, USB 0403:6001  [ok]",
         "/dev/ttyACM0  [ok]", "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0  [ok]"},
        {"/dev/ttyUSB0  FTDI FT232R USB UART, USB 0403:6001  [ok]", "/dev/ttyACM0  [ok]",
         "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0  [ok]"},
        {}};
    EXPECT_EQ(offered, expected);
}

// Each line says whether the device may be opened now, as the system tells without opening
// it; a stable name says the same as the device it leads to.
TEST_F(ClonePortTest, TheDeviceListSaysWhetherEachMayBeOpenedNow) {
    deviceAccess.nodes["/dev/ttyACM0"] = {true, "/dev/ttyACM0", 0,         20,
                                          0660, "root",         "dialout", false};
    // The stable name leads to /dev/ttyUSB0 and may be opened as far as permissions go, yet it
    // must be shown as in use, because process 812 holds the device behind it.
    deviceAccess.nodes["/dev/serial/by-id/usb-FTDI-port0"] = {true,   "/dev/ttyUSB0", 0,   20, 0660,
                                                              "root", "dialout",      true};
    deviceAccess.nodes["/dev/ttyUSB2"] = {};  // COM3 without an entry
    // The second process is the program itself, so the device it holds is reported as open in this
    // program and not as in use by another.
    deviceAccess.running = {{812, "brltty", true, {"/dev/null", "/dev/ttyUSB0"}},
                            {deviceAccess.self, "kvclone", true, {"/dev/pts/7"}}};
    clonePort.PortNumber = 2;
    std::vector<std::string> lines;
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        for (int i = 0; i < d.itemCount(IdcPortDevice); ++i)
            lines.push_back(d.itemText(IdcPortDevice, i));
        ui.select(d, IdcPortList, 3);
        // Only the first line is taken after the switch to COM3: the port's own device, which is
        // listed even though its node does not exist.
        lines.push_back(d.itemText(IdcPortDevice, 0));
        ui.click(d, platform::IDCANCEL);
    });
    RunSetupDialog();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/dev/pts/7  [open in this program]",
                         "/dev/ttyUSB0  FTDI FT232R USB UART, USB 0403:6001  [in use by brltty "
                         "(process 812)]",
                         "/dev/ttyACM0  [permission (group dialout)]",
                         "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0  [in use by brltty "
                         "(process 812)]",
                         "/dev/ttyUSB2  [missing]",
                     }));
}

// A cable plugged in while the dialog is open shows up at the next tick of its timer, and the
// device chosen stays chosen.
TEST_F(ClonePortTest, ADevicePluggedInWhileTheDialogIsOpenJoinsTheList) {
    clonePort.PortNumber = 1;
    std::vector<std::string> before, after;
    std::string chosenAfter;
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        ASSERT_EQ(d.timers().size(), 1u);
        const int timer = d.timers().begin()->first;
        ui.select(d, IdcPortDevice, 1);  // /dev/ttyACM0
        before = {d.itemText(IdcPortDevice, 0), d.itemText(IdcPortDevice, 1)};
        // A tick without any change must leave the selection alone.
        ui.tick(d, timer);
        EXPECT_EQ(d.selection(IdcPortDevice), 1);
        present.insert(present.begin(), {"/dev/ttyACM1", "USB Serial"});
        ui.tick(d, timer);
        for (int i = 0; i < d.itemCount(IdcPortDevice); ++i)
            after.push_back(d.itemText(IdcPortDevice, i));
        chosenAfter = d.itemText(IdcPortDevice, d.selection(IdcPortDevice));
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(RunSetupDialog(), 1);
    EXPECT_EQ(before,
              (std::vector<std::string>{"/dev/ttyUSB0  FTDI FT232R USB UART, USB 0403:6001  [ok]",
                                        "/dev/ttyACM0  [ok]"}));
    EXPECT_EQ(after,
              (std::vector<std::string>{"/dev/ttyUSB0  FTDI FT232R USB UART, USB 0403:6001  [ok]",
                                        "/dev/ttyACM1  USB Serial  [ok]", "/dev/ttyACM0  [ok]",
                                        "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0  [ok]"}));
    EXPECT_EQ(chosenAfter, "/dev/ttyACM0  [ok]");
}

// The device chosen for a port is stored as the port's mapping once it has opened; one that
// will not open changes no setting and brings the dialog back.
TEST_F(ClonePortTest, ADeviceFromTheListBecomesThePortsDevice) {
    ports.refuse["/dev/ttyACM0"] = {SerialOpen::InUse, ""};
    auto chooseDevice = [&](int port, int device) {
        // The port and device are captured by copy, because the handler runs long after
        // chooseDevice has returned.
        ui.whenShown("DlgProcSetupPort", [=, this](platform::HeadlessDialog& d) {
            ui.select(d, IdcPortList, port);
            ui.select(d, IdcPortDevice, device);
            ui.click(d, platform::IDOK);
        });
    };
    // With COM3 picked, the list reads /dev/ttyUSB2, /dev/ttyUSB0, /dev/ttyACM0 and the stable
    // name, which gives the indexes 2 and 3 used here.
    chooseDevice(3, 2);  // COM3 on /dev/ttyACM0: refused
    chooseDevice(3, 3);  // COM3 on the stable name of the FTDI cable
    // The false and the empty list stand for a process whose open files this user cannot read, so
    // the message can name no holder for the busy device.
    deviceAccess.running = {{900, "ModemManager", false, {}}};
    EXPECT_EQ(clonePort.SetupPort(nullptr, kCloneLineSettings), 1);
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(
        texts[0].starts_with("COM3 (/dev/ttyACM0) is in use by a program that this user "
                             "cannot see"))
        << texts[0];
    EXPECT_EQ(ports.openPort(), nullptr);  // checked, and given back
    EXPECT_EQ(PortDevice(3), "/dev/serial/by-id/usb-FTDI-port0");
    EXPECT_EQ(Com(), "3");
    // The two writes are the device entry of COM3 and the port number; the refused first attempt
    // added none.
    EXPECT_EQ(ui.memoryProfile.writes, 2);
}

// The list ends at COM9, so 12 has no entry to select. The number is reset to 0 even though the
// dialog is closed without OK, and closing it counts as Cancel, hence the -1.
TEST_F(ClonePortTest, AnUnusablePortNumberShowsAsNone) {
    clonePort.PortNumber = 12;
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        EXPECT_EQ(d.selection(IdcPortList), 0);
        ui.close(d);
    });
    EXPECT_EQ(RunSetupDialog(), -1);
    EXPECT_EQ(clonePort.PortNumber, 0);
}

TEST_F(ClonePortTest, OkWithoutASelectionIsAnInvalidPort) {
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        d.setSelection(IdcPortList, platform::kNoSelection);
        ui.click(d, platform::IDOK);
        // The invalid choice leaves the same dialog open, so the one handler goes on to pick COM3
        // and ends it with that number.
        EXPECT_FALSE(d.ended());
        ui.select(d, IdcPortList, 3);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(RunSetupDialog(), 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Invalid Port");
    EXPECT_EQ(ui.messages[0].caption, "");
}

}  // namespace
