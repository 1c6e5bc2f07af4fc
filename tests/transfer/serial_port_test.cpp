/*
 * Tests opening, closing and choosing the serial port with scripted ports and a headless UI, so no
 * real device is touched. The fixture gives COM2 a device of its own in the in-memory settings and
 * fixes the list of devices present. Tests set PortNumber, queue the dialog's answers, and only
 * then call OpenPort, SetupPort or the dialog itself. The outcome is read back from the scripted
 * ports, the recorded messages and the settings, whose write count shows whether anything was
 * stored.
 */
#include "transfer/serial_port.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/scripted_serial_port.h"
#include "resources/dialogs.h"
#include "support/radio_fixture.h"

namespace {

using platform::SerialOpen;

class SerialPortTest : public RadioTest {
  protected:
    // Port 0 means none, so a test that wants an open port sets a number first. The COM2 entry is
    // put straight into the values, which leaves the profile's write count at 0.
    SerialPortTest() {
        PortNumber = 0;
        ui.memoryProfile.values["ports"]["com2"] = "/dev/pts/7";
        platform::setSerialDeviceLister([] {
            return std::vector<platform::SerialDeviceInfo>{
                {"/dev/ttyUSB0", "FT232R USB UART"},
                {"/dev/ttyACM0", ""},
                {"/dev/serial/by-id/usb-FTDI-port0", "/dev/ttyUSB0 FT232R USB UART"}};
        });
    }
    // The port is closed in the destructor body, while the ports member still exists. The lister
    // is set through a free function and would otherwise outlive the test.
    ~SerialPortTest() override {
        ClosePort();
        platform::setSerialDeviceLister(nullptr);
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }

    // Plays the setup dialog: picks an entry and clicks OK (or Cancel when entry < 0).
    void Choose(int entry) {
        // Captured by value because the handler runs later, when SetupPort shows the dialog. Each
        // call answers one showing, so two calls answer two dialogs in turn.
        ui.whenShown("DlgProcSetupPort", [this, entry](platform::HeadlessDialog& d) {
            if (entry < 0) return ui.click(d, platform::IDCANCEL);
            ui.select(d, IdcPortList, entry);
            ui.click(d, platform::IDOK);
        });
    }
    // The default "-" tells a key that was never stored from the "0" that choosing None stores.
    std::string Com() { return ui.memoryProfile.getString(radio->settingsSection, "Com", "-", 9); }

    platform::ScriptedSerialPorts ports;
};

TEST_F(SerialPortTest, OpensTheMappedDeviceWithTheCloneLineAndRaisedLines) {
    PortNumber = 2;
    ASSERT_EQ(OpenPort(nullptr, kCloneLineSettings), 1);
    auto* port = ports.openPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->device, "/dev/pts/7");
    EXPECT_EQ(port->settings.baudRate, 9600);
    EXPECT_EQ(port->settings.parity, 'N');
    EXPECT_EQ(port->settings.dataBits, 8);
    EXPECT_EQ(port->settings.stopBits, 2);
    EXPECT_TRUE(port->dtr && port->rts);
    EXPECT_EQ(IsPortOpen(), 1);
    // The id is not the port number: COM2 is open here under id 1, and -1 stands for no open port.
    EXPECT_EQ(PortId(), 1);
    EXPECT_EQ(CommDevice(PortId()), port);
    EXPECT_EQ(CommDevice(0), nullptr);

    ClosePort();
    EXPECT_EQ(IsPortOpen(), 0);
    EXPECT_EQ(PortId(), -1);
    EXPECT_EQ(ports.closes, 1);
    EXPECT_EQ(ports.closesWithLinesUp, 0);  // both lines dropped first
}

TEST_F(SerialPortTest, PortsWithoutAnEntryAreTheUsbSerialDevices) {
    // Without an entry, COMn falls back to /dev/ttyUSB(n-1), so 1 gives ttyUSB0 and 9 gives
    // ttyUSB8. The fixture's entry for COM2 wins over ttyUSB1.
    EXPECT_EQ(PortDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(PortDevice(9), "/dev/ttyUSB8");
    EXPECT_EQ(PortDevice(2), "/dev/pts/7");
}

TEST_F(SerialPortTest, AModemlessDeviceStillOpens) {
    // Set before OpenPort, which creates the port. Failing to raise DTR and RTS must neither fail
    // the open nor show a message.
    ports.prepare = [](platform::ScriptedSerialPort& p) { p.modemLines = false; };
    PortNumber = 1;
    EXPECT_EQ(OpenPort(nullptr, kCloneLineSettings), 1);
    EXPECT_TRUE(ui.messages.empty());
}

// The fixture's port 0 is a valid state rather than an error: OpenPort returns 0 as for a failure,
// but no port object is created.
TEST_F(SerialPortTest, NoPortConfiguredOpensNothingAndSaysNothing) {
    EXPECT_EQ(OpenPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(ports.created, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// COM3 has no entry and so stands for /dev/ttyUSB2. The message is built from the port, the reason
// and the device; a detail, when there is one, follows on a second line.
TEST_F(SerialPortTest, EachOpenFailureNamesThePortAndItsReason) {
    const struct {
        SerialOpen result;
        std::string detail;
        std::string text;
    } cases[] = {
        {SerialOpen::InUse, "", "COM3: Device in use. (/dev/ttyUSB2)"},
        {SerialOpen::AlreadyOpen, "", "COM3: Device already open. (/dev/ttyUSB2)"},
        {SerialOpen::Unsupported, "", "COM3: Unsupported device. (/dev/ttyUSB2)"},
        {SerialOpen::CannotOpen, "", "COM3: Cannot open port. (/dev/ttyUSB2)"},
        {SerialOpen::CannotOpen, "No permission to open the device.",
         "COM3: Cannot open port. (/dev/ttyUSB2)\nNo permission to open the device."},
    };
    PortNumber = 3;
    for (const auto& c : cases) {
        ports.refuse["/dev/ttyUSB2"] = {c.result, c.detail};
        // Messages add up over the loop, so they are cleared for the count of one to hold in every
        // pass.
        ui.messages.clear();
        EXPECT_EQ(OpenPort(nullptr, kCloneLineSettings), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::Ok);
        EXPECT_EQ(IsPortOpen(), 0);
    }
}

TEST_F(SerialPortTest, ChoosingAnotherPortOpensItAndRemembersIt) {
    PortNumber = 1;
    OpenPort(nullptr, kCloneLineSettings);
    Choose(2);
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 1);
    EXPECT_EQ(PortNumber, 2);
    EXPECT_EQ(ports.openPort()->device, "/dev/pts/7");
    EXPECT_EQ(ports.live().size(), 1u);  // the old port was closed first
    EXPECT_EQ(Com(), "2");
}

TEST_F(SerialPortTest, ChoosingTheSamePortReopensItAndWritesNothing) {
    PortNumber = 1;
    OpenPort(nullptr, kCloneLineSettings);
    Choose(1);
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 1);
    // One port from OpenPort and one from SetupPort: the same choice still closes and opens again,
    // but the stored number is already right.
    EXPECT_EQ(ports.created, 2);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

TEST_F(SerialPortTest, NoneClosesThePortAndStoresZero) {
    PortNumber = 1;
    OpenPort(nullptr, kCloneLineSettings);
    Choose(0);
    // The result tells whether a port is open afterwards, so None returns 0 although the dialog
    // ended with OK.
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(IsPortOpen(), 0);
    EXPECT_EQ(Com(), "0");
}

TEST_F(SerialPortTest, CancelChangesNothing) {
    PortNumber = 1;
    OpenPort(nullptr, kCloneLineSettings);
    // Comparing the pointer shows that the port was left alone, not closed and replaced by another
    // on the same device.
    auto* before = ports.openPort();
    Choose(-1);
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 1);
    EXPECT_EQ(ports.openPort(), before);
    EXPECT_EQ(PortNumber, 1);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

// COM1 is open and COM2 refuses. The message appears, COM1 is opened again and the dialog returns
// with COM1 selected; cancelling it then leaves a working port, so SetupPort returns 1.
TEST_F(SerialPortTest, APortThatFailsBringsBackTheOldOneAndTheDialog) {
    PortNumber = 1;
    OpenPort(nullptr, kCloneLineSettings);
    ports.refuse["/dev/pts/7"] = {SerialOpen::AlreadyOpen, ""};
    Choose(2);
    // Stays -1 if the dialog is not shown a second time, which the check for 1 below would catch.
    int shownAgainWith = -1;
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        shownAgainWith = d.selection(IdcPortList);
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "COM2: Device already open. (/dev/pts/7)");
    EXPECT_EQ(shownAgainWith, 1);
    EXPECT_EQ(PortNumber, 1);
    ASSERT_NE(ports.openPort(), nullptr);
    EXPECT_EQ(ports.openPort()->device, "/dev/ttyUSB0");
    EXPECT_TRUE(ports.openPort()->dtr);
    EXPECT_EQ(ui.memoryProfile.writes, 0);
}

// With no port open before, there is none to bring back. The first answer picks the refused COM2,
// the second cancels the dialog that returns.
TEST_F(SerialPortTest, AFailureWithoutAnOpenPortLeavesItClosed) {
    ports.refuse["/dev/pts/7"] = {SerialOpen::CannotOpen, ""};
    Choose(2);
    Choose(-1);
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 0);
    EXPECT_EQ(PortNumber, 0);
    EXPECT_EQ(ports.openPort(), nullptr);
}

TEST_F(SerialPortTest, TheDialogListsThePortsAndTheDevicesPresent) {
    PortNumber = 2;
    std::vector<std::vector<std::string>> offered;
    // Records the devices offered at this moment and returns the selected index, so the lists for
    // COM2, COM1 and None can be compared together at the end.
    auto devices = [&](platform::HeadlessDialog& d) {
        std::vector<std::string> items;
        for (int i = 0; i < d.itemCount(IdcPortDevice); ++i)
            items.push_back(d.itemText(IdcPortDevice, i));
        offered.push_back(items);
        return d.selection(IdcPortDevice);
    };
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Setup Port");
        ASSERT_EQ(d.itemCount(IdcPortList), 10);
        EXPECT_EQ(d.itemText(IdcPortList, 0), "None");
        EXPECT_EQ(d.itemText(IdcPortList, 9), "COM9");
        EXPECT_EQ(d.selection(IdcPortList), 2);
        EXPECT_EQ(devices(d), 0);  // the device the port stands for comes first
        ui.select(d, IdcPortList, 1);
        // COM1 stands for /dev/ttyUSB0, which is among the devices present, so it is not listed
        // twice: three items here against four for COM2.
        EXPECT_EQ(devices(d), 0);
        ui.select(d, IdcPortList, 0);
        devices(d);
        EXPECT_FALSE(d.isEnabled(IdcPortDevice));
        ui.click(d, platform::IDCANCEL);
    });
    // Runs the dialog without SetupPort around it, so its own result is seen: -1 for Cancel,
    // otherwise the chosen port number.
    EXPECT_EQ(ui.runModal(nullptr, DlgProcSetupPort, DLGPROCSETUPPORT, 0), -1);
    const std::vector<std::vector<std::string>> expected{
        {"/dev/pts/7", "/dev/ttyUSB0  FT232R USB UART", "/dev/ttyACM0",
         "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0 FT232R USB UART"},
        {"/dev/ttyUSB0  FT232R USB UART", "/dev/ttyACM0",
         "/dev/serial/by-id/usb-FTDI-port0  /dev/ttyUSB0 FT232R USB UART"},
        {}};
    EXPECT_EQ(offered, expected);
}

// The device chosen for a port is stored as the port's mapping once it has opened; one that
// will not open changes no setting and brings the dialog back.
TEST_F(SerialPortTest, ADeviceFromTheListBecomesThePortsDevice) {
    ports.refuse["/dev/ttyACM0"] = {SerialOpen::InUse, ""};
    // The port has to be selected before the device, because selecting a port fills the device
    // list anew.
    auto chooseDevice = [&](int port, int device) {
        ui.whenShown("DlgProcSetupPort", [=, this](platform::HeadlessDialog& d) {
            ui.select(d, IdcPortList, port);
            ui.select(d, IdcPortDevice, device);
            ui.click(d, platform::IDOK);
        });
    };
    // COM3's own /dev/ttyUSB2 is not present and is put first, which moves the devices found down
    // by one: ttyUSB0 is 1, ttyACM0 is 2 and the by-id name is 3.
    chooseDevice(3, 2);  // COM3 on /dev/ttyACM0: refused
    chooseDevice(3, 3);  // COM3 on the stable name of the FTDI cable
    EXPECT_EQ(SetupPort(nullptr, kCloneLineSettings), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"COM3: Device in use. (/dev/ttyACM0)"});
    EXPECT_EQ(ports.openPort()->device, "/dev/serial/by-id/usb-FTDI-port0");
    EXPECT_EQ(PortDevice(3), "/dev/serial/by-id/usb-FTDI-port0");
    EXPECT_EQ(Com(), "3");
    // One write for the port number and one for its device. The refused attempt added none.
    EXPECT_EQ(ui.memoryProfile.writes, 2);
}

// The list goes from None to COM9, so 12 has no entry. Showing the dialog also resets PortNumber
// to 0, even though it is closed without OK.
TEST_F(SerialPortTest, AnUnusablePortNumberShowsAsNone) {
    PortNumber = 12;
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        EXPECT_EQ(d.selection(IdcPortList), 0);
        ui.close(d);
    });
    EXPECT_EQ(ui.runModal(nullptr, DlgProcSetupPort, DLGPROCSETUPPORT, 0), -1);
    EXPECT_EQ(PortNumber, 0);
}

TEST_F(SerialPortTest, OkWithoutASelectionIsAnInvalidPort) {
    ui.whenShown("DlgProcSetupPort", [&](platform::HeadlessDialog& d) {
        // Takes the selection away altogether, which differs from None at index 0. OK must then
        // leave the dialog open, so that the same handler can go on to choose COM3.
        d.setSelection(IdcPortList, platform::kNoSelection);
        ui.click(d, platform::IDOK);
        EXPECT_FALSE(d.ended());
        ui.select(d, IdcPortList, 3);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(ui.runModal(nullptr, DlgProcSetupPort, DLGPROCSETUPPORT, 0), 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Invalid Port");
    EXPECT_EQ(ui.messages[0].caption, "");
}

}  // namespace
