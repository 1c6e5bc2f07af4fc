#pragma once
// A radio object on the headless platform, with a data set of its own, fresh for every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "model/data_set.h"
#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/scripted_device_access.h"
#include "platform/stand_ins/scripted_host.h"
#include "radio/c640.h"
#include "shell/program_state.h"
#include "shell/settings_panel.h"

// The test's host is the program's from before the radio is made (the radio reads its settings
// through it) until after everything that uses it has gone; every read from the radio keeps a
// backup, never among the user's own.
class InstalledHost {
  public:
    explicit InstalledHost(platform::Host& host);
    ~InstalledHost();
    InstalledHost(const InstalledHost&) = delete;
    InstalledHost& operator=(const InstalledHost&) = delete;
};

class RadioTest : public ::testing::Test {
  protected:
    RadioTest();

    // The program's main window with its menu, made the main window of the program.
    platform::MainWindow* OpenMainWindow();
    // Bytes of a block as "14 60 10 00", for comparing with a listing.
    static std::string Hex(const std::uint8_t* bytes, int count);

    platform::ScriptedHost ui;
    InstalledHost installed{ui};
    DataSet data;  // the program's data set: RadioBuffer, TransferBuffer and their history
    std::unique_ptr<C640> radio = std::make_unique<C640>(data);
    SettingsPanel settingsPanel{*radio};
    platform::ScriptedDeviceAccess deviceAccess;  // what the system says of devices and users
    ClonePort clonePort{radio->settingsSection, deviceAccess};  // the program's clone port
    ExchangeState exchange;    // what the program keeps between imports and merges
    AutoDialChoices autoDial;  // what the auto-dial dialog keeps between openings
    ProgramState program{*radio, clonePort, exchange, autoDial};
};
