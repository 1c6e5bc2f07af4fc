#pragma once
// A radio object on the headless platform, fresh for every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/scripted_host.h"
#include "radio/c640.h"
#include "shell/program_state.h"

class RadioTest : public ::testing::Test {
  protected:
    RadioTest();
    ~RadioTest() override;

    // The program's main window with its menu, made the main window of the program.
    platform::MainWindow* OpenMainWindow();
    // Bytes of a block as "14 60 10 00", for comparing with a listing.
    static std::string Hex(const std::uint8_t* bytes, int count);

    platform::ScriptedHost ui;
    std::unique_ptr<C640> radio;
    ClonePort clonePort;       // the program's clone port
    ExchangeState exchange;    // what the program keeps between imports and merges
    AutoDialChoices autoDial;  // what the auto-dial dialog keeps between openings
    ProgramState program{clonePort, exchange, autoDial};
};
