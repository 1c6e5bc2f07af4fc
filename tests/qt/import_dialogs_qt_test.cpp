// The import dialogs on the real widgets: the column list and its buttons, the extended
// selection of "Select Frequency" with Shift and Ctrl, its tab stops, and a list of 100,000 lines.
// Pictures of the three dialogs go to screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "exchange/import_dialogs.h"
#include "exchange/import_settings.h"
#include "model/image_map.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"
#include "radio/c640.h"
#include "radio_fixtures.h"
#include "resources/dialogs.h"

namespace {

using namespace platform;

class ImportDialogsOnQt : public DialogOnQt {
  protected:
    void SetUp() override {
        DialogOnQt::SetUp();
        std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
        settings.fieldMap = {1, 2, 0, 0, 0, 0, 3, 0, 4, 5};
    }
    void TearDown() override {
        DialogOnQt::TearDown();
        settings.file.close();
    }
    void OpenSelectList() {
        Open(DlgSelectList,
             [this](Dialog& d, const Message& m) { return DLGPROCSELECTLIST(selection, d, m); });
    }
    void OpenImportList() {
        Open(DlgImportList,
             [this](Dialog& d, const Message& m) { return DLGPROCIMPORTLIST(columns, d, m); });
    }
    ImportSettings settings;
    ImportSession session{*radio, settings};
    ImportSelection selection{session};
    ImportColumnChoice columns{session};
    // Opens the import file as the Import command does before its second dialog.
    void UseFile(const std::string& text, bool headers) {
        const std::string path = std::string(TestTempDir()) + "/import.csv";
        std::ofstream(path, std::ios::binary) << text;
        ImportSettings& s = settings;
        s.path = path;
        s.fileName = "import.csv";
        s.fieldSeparator = ',';
        s.textSeparator = '"';
        s.firstLineHeaders = headers;
        ASSERT_TRUE(s.file.open(path, false).empty());
    }
};

constexpr const char* kRepeaters =
    "Output Frequency,Input Frequency,CTCSS Tones,Call Sign,Location\r\n"
    "147.000,147.600,100.0,W1AW,\"Newington, CT\"\r\n"
    "146.940,146.340,,K1ABC,Hartford\r\n"
    "146.520,146.520,,,National simplex\r\n"
    "446.000,441.000,88.5,K1XYZ,Mount Tom\r\n";

TEST_F(ImportDialogsOnQt, PictureOfTheImportDialog) {
    ImportFileChoice choice(session);
    Open(DlgImport, [&choice](Dialog& d, const Message& m) { return DLGPROCIMPORT(choice, d, m); });
    dialog->setText(IdcImportPath, "/home/ham/repeaters/ne-2024.rd");
    Save("import.png");
}

TEST_F(ImportDialogsOnQt, AColumnPickedInTheListTakesADefinitionButton) {
    UseFile(kRepeaters, true);
    OpenImportList();
    QListWidget* fields = child<QListWidget>(IdcImportFields);
    ASSERT_EQ(fields->count(), 5);
    Save("import_list.png");
    ClickLine(fields, 3, Qt::NoModifier);  // "W1AW", the call sign: freed
    EXPECT_EQ(dialog->itemText(IdcDefinitions, 3), "");
    QPushButton* name = child<QPushButton>(int{IdcFirstDefinition} + DefName);
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(child<QPushButton>(int{IdcFirstDefinition} + DefComment)->isEnabled());
    ClickLine(fields, 4, Qt::NoModifier);  // the location: now the name
    name->click();
    EXPECT_EQ(dialog->itemText(IdcDefinitions, 4), "Name");
    EXPECT_FALSE(name->isEnabled());
}

TEST_F(ImportDialogsOnQt, LinesAreSelectedWithShiftAndCtrlAndShownOnTheirTabStops) {
    UseFile(kRepeaters, true);
    OpenSelectList();
    QListView* lines = child<QListView>(IdcImportLines);
    ASSERT_EQ(dialog->itemCount(IdcImportLines), 4);
    ClickLine(lines, 0, Qt::NoModifier);
    ClickLine(lines, 2, Qt::ShiftModifier);
    ClickLine(lines, 1, Qt::ControlModifier);
    EXPECT_EQ(dialog->selectedItems(IdcImportLines), (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog->text(IdcSelectedCount), "2");
    Save("select_list.png");
    dialog->selectItems(IdcImportLines, 0, 3, true);
    EXPECT_EQ(dialog->selectedItems(IdcImportLines).size(), 4u);
    EXPECT_EQ(dialog->text(IdcSelectedCount), "2");  // the procedure's own changes report nothing
}

// A line the radio cannot hold stays unselected whatever the mouse does, and each chosen line
// shows its channel as the selection changes.
TEST_F(ImportDialogsOnQt, ALineTheRadioCannotHoldIsNeverSelected) {
    UseFile(std::string(kRepeaters) + "224.500,222.900,,X,out of band\r\n146.580,,,,Last\r\n",
            true);
    OpenSelectList();
    QListView* lines = child<QListView>(IdcImportLines);
    ASSERT_EQ(dialog->itemCount(IdcImportLines), 6);
    ClickLine(lines, 4, Qt::NoModifier);
    EXPECT_TRUE(dialog->selectedItems(IdcImportLines).empty());
    ClickLine(lines, 3, Qt::NoModifier);
    ClickLine(lines, 5, Qt::ShiftModifier);
    EXPECT_EQ(dialog->selectedItems(IdcImportLines), (std::vector<int>{3, 5}));
    EXPECT_EQ(dialog->text(IdcSelectedCount), "2");
    const std::string start = dialog->text(IdcStartingMemory);
    EXPECT_EQ(dialog->itemText(IdcImportLines, 5).substr(0, start.size() + 1),
              std::to_string(std::stoi(start) + 1) + "\t");
    EXPECT_EQ(dialog->itemText(IdcImportLines, 4).substr(0, 9), "\t224.500\t");
    Save("select_list_refused.png");
}

// How long the dialog takes to open with 100,000 lines is reported, not judged: timing is for
// the benchmarks. The list must hold them all and scroll to the last.
TEST_F(ImportDialogsOnQt, AHundredThousandLinesAreListed) {
    std::string text;
    for (int n = 0; n < 100000; ++n)
        text += std::to_string(144000 + 5 * (n % 6000)) + ",," + "88.5,CALL" +
                std::to_string(n % 1000) + ",Somewhere " + std::to_string(n) + "\r\n";
    UseFile(text, false);
    settings.fieldMap = {1, 2, 0, 0, 0, 0, 3, 0, 4, 5};
    QElapsedTimer clock;
    clock.start();
    OpenSelectList();
    QListView* lines = child<QListView>(IdcImportLines);
    lines->scrollToBottom();
    QApplication::processEvents();
    const auto opened = clock.elapsed();
    EXPECT_EQ(dialog->itemCount(IdcImportLines), 100000);
    EXPECT_EQ(lines->verticalScrollBar()->value(), lines->verticalScrollBar()->maximum());
    clock.restart();
    for (int step = 0; step < 50; ++step) {
        lines->verticalScrollBar()->setValue(lines->verticalScrollBar()->maximum() * step / 50);
        lines->viewport()->repaint();
    }
    const auto scrolled = clock.elapsed();
    RecordProperty("open_ms", static_cast<int>(opened));
    RecordProperty("scroll_50_pages_ms", static_cast<int>(scrolled));
    std::cout << "100000 lines: opened and shown in " << opened << " ms; 50 repaints while "
              << "scrolling in " << scrolled << " ms\n";
}

}  // namespace
