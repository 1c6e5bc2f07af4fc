/*
 * Defines the main menu as a tree of items, built once as constant data. An item with children
 * opens a submenu and has id 0; a command item carries an id from CommandId, which DispatchCommand
 * looks up in the table of shell/menu_commands.cpp. A new item therefore needs an entry there too,
 * or choosing it does nothing. ShowDataState later finds Undo and Redo by their ids to change
 * their text and state.
 */
#include "resources/menu.h"

namespace {
// An item left at its defaults, copied wherever a menu needs a dividing line. It has to stay above
// MenuMM: objects of one file are initialised in the order of their definitions, and MenuMM copies
// this one.
const platform::MenuItem kSeparator{};

// An item with the desktop's own key for its command.
platform::MenuItem Keyed(const char* text, int id, platform::StandardKey key) {
    // The empty braces fill the place of the submenu, so that the key lands in the fourth field.
    return {text, id, {}, key};
}

using Key = platform::StandardKey;
}  // namespace

// The VFOs of the 127, 360 and 900 MHz ranges are offered in the VFO submenu too, below the
// two main bands, so that every VFO can be edited from the menu.
const platform::MenuTemplate MenuMM{
    "MM",
    {
        {"&File",
         0,
         {Keyed("&New", CmdNew, Key::New),
          Keyed("&Open...", CmdOpen, Key::Open),
          {"Open &Backup...", CmdOpenBackup},
          Keyed("&Save", CmdSave, Key::Save),
          Keyed("Save &as...", CmdSaveAs, Key::SaveAs),
          {"Compare &With...", CmdCompareWith},
          kSeparator,
          {"&Import", CmdImport},
          {"&Export", CmdExport},
          {"&Merge...", CmdMerge},
          kSeparator,
          Keyed("&Print...", CmdPrint, Key::Print),
          {"Print Pre&view...", CmdPrintPreview},
          kSeparator,
          Keyed("E&xit", CmdExit, Key::Quit)}},
        {"&Edit", 0, {Keyed("&Undo", CmdUndo, Key::Undo), Keyed("&Redo", CmdRedo, Key::Redo)}},
        {"&Radio",
         0,
         {{"&Get Data From...", CmdGetData},
          {"&Send Data To...", CmdSendData},
          {"&Comm Port Setup...", CmdCommSetup},
          {"&Test Cable...", CmdTestCable}}},
        {"&Memory",
         0,
         {{"&View...", CmdViewMemory},
          {"&Sort Channels...", CmdSortChannels},
          {"&Grid...", CmdChannelGrid},
          {"Band &Map...", CmdBandMap},
          {"C&heck Channels...", CmdCheckChannels},
          kSeparator,
          {"V&FO",
           0,
           {{"&VHF...", CmdVfo144},
            {"&UHF...", CmdVfo440},
            kSeparator,
            {"&127 MHz...", CmdVfo127},
            {"&360 MHz...", CmdVfo360},
            {"&900 MHz...", CmdVfo900}}},
          {"&Call", 0, {{"&VHF", CmdCallVhf}, {"&UHF", CmdCallUhf}}}}},
        {"&Options",
         0,
         {{"&Auto Dial...", CmdAutoDial},
          kSeparator,
          {"&Check Data Before Sending", CmdCheckBeforeWrite},
          {"&Verify After Sending", CmdVerifyAfterWrite},
          {"Keep &Backups of Radio Data", CmdBackupReads},
          kSeparator,
          {"Band Plan &Region",
           0,
           {{"IARU Region &1 (Europe, Africa, Middle East)", CmdRegion1},
            {"IARU Region &2 (the Americas)", CmdRegion2},
            {"IARU Region &3 (Asia and the Pacific)", CmdRegion3}}}}},
        {"&Help",
         0,
         {Keyed("&Contents", CmdHelpContents, Key::HelpContents),
          {"&Search for Help on...", CmdHelpSearch},
          {"&How to Use Help", CmdHelpHowTo},
          kSeparator,
          {"&About...", CmdAbout}}},
    }};
