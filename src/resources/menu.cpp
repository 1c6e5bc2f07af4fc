#include "resources/menu.h"

namespace {
const platform::MenuItem kSeparator{};
}

// The VFOs of the 127, 360 and 900 MHz ranges are offered in the VFO submenu too, below the
// two main bands, so that every VFO can be edited from the menu.
const platform::MenuTemplate MenuMM{
    "MM",
    {
        {"&File",
         0,
         {{"&New", CmdNew},
          {"&Open...", CmdOpen},
          {"&Save", CmdSave},
          {"Save &as...", CmdSaveAs},
          kSeparator,
          {"&Import", CmdImport},
          {"&Export", CmdExport},
          kSeparator,
          {"&Print...", CmdPrint},
          kSeparator,
          {"E&xit", CmdExit}}},
        {"&Radio",
         0,
         {{"&Get Data From...", CmdGetData},
          {"&Send Data To...", CmdSendData},
          {"&Comm Port Setup...", CmdCommSetup}}},
        {"&Memory",
         0,
         {{"&View...", CmdViewMemory},
          {"&Grid...", CmdChannelGrid},
          kSeparator,
          {"&VFO",
           0,
           {{"VHF...", CmdVfo144},
            {"UHF...", CmdVfo440},
            kSeparator,
            {"&127 MHz...", CmdVfo127},
            {"&360 MHz...", CmdVfo360},
            {"&900 MHz...", CmdVfo900}}},
          {"&Call", 0, {{"&VHF", CmdCallVhf}, {"&UHF", CmdCallUhf}}}}},
        {"&Options", 0, {{"&Auto Dial...", CmdAutoDial}}},
        {"&Help",
         0,
         {{"&Contents\tF1", CmdHelpContents},
          {"&Search for Help on...", CmdHelpSearch},
          {"&How to Use Help", CmdHelpHowTo},
          kSeparator,
          {"&About...", CmdAbout}}},
    }};
