// The table window: the headless stand-in held to the Qt one by one table of operations, and the
// channel grid on the real model/view (a cell typed into, a row dropped, a sorted view). The
// grid's picture goes to screenshots/ in the build folder.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "memory/channel_grid.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/headless/headless_channel_table.h"
#include "platform/qt/qt_channel_table.h"
#include "qt_env.h"
#include "radio/c640.h"
#include "radio_fixtures.h"

namespace {

using namespace platform;

// Types into the cell at a position of the view as a user does: the first key (a plain one)
// opens the cell's editor, the text (UTF-8) goes in a character a key, Return leaves it.
void TypeIntoCell(QTableView* view, const QModelIndex& cell, const std::string& text) {
    view->window()->activateWindow();
    view->setFocus();
    view->setCurrentIndex(cell);
    QTest::keyClick(view, text[0]);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (const QChar c : QString::fromStdString(text.substr(1))) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// A small table whose events are written down as text.
class FruitTable : public TableContent {
  public:
    std::string caption() const override { return "Fruit"; }
    int rowCount() const override { return static_cast<int>(names.size()); }
    int columnCount() const override { return 2; }
    std::string heading(int column) const override { return column ? "Name" : "#"; }
    std::string cell(int row, int column) const override {
        return column ? names[static_cast<std::size_t>(row)] : std::to_string(row + 1);
    }
    std::string sortKey(int row, int column) const override { return cell(row, column); }
    bool isEditable(int, int column) const override { return column == 1; }
    void onEvent(ChannelTable&, const TableEvent& event) override {
        if (const auto* e = std::get_if<CellEdited>(&event))
            events.push_back("edit " + std::to_string(e->row) + "," + std::to_string(e->column) +
                             " " + e->text);
        if (const auto* d = std::get_if<RowsDropped>(&event)) {
            std::string text = "drop";
            for (int row : d->rows) text += " " + std::to_string(row);
            events.push_back(text + " before " + std::to_string(d->before));
        }
    }
    std::vector<std::string> names{"pear", "apple", "fig", "apple", "kiwi"};
    std::vector<std::string> events;
};

// One implementation of the table, driven as its user drives it.
class Side {
  public:
    virtual ~Side() = default;
    virtual ChannelTable& table() = 0;
    virtual void clickHeading(int column) = 0;
    virtual void edit(int position, int column, const std::string& text) = 0;
    virtual void drag(const std::vector<int>& positions, int beforePosition) = 0;
    FruitTable content;
};

class HeadlessSide : public Side {
  public:
    HeadlessSide() : table_(nullptr, content) {}
    ChannelTable& table() override { return table_; }
    void clickHeading(int column) override { table_.clickHeading(column); }
    void edit(int position, int column, const std::string& text) override {
        table_.edit(table_.rowAtPosition(position), column, text);
    }
    void drag(const std::vector<int>& positions, int beforePosition) override {
        std::vector<int> rows;
        for (int p : positions) rows.push_back(table_.rowAtPosition(p));
        const int before =
            beforePosition < content.rowCount() ? table_.rowAtPosition(beforePosition) : 5;
        table_.drag(rows, before);
    }

  private:
    HeadlessChannelTable table_;
};

class QtSide : public Side {
  public:
    QtSide() : table_(nullptr, content) { table_.widget()->show(); }
    ChannelTable& table() override { return table_; }
    void clickHeading(int column) override {
        QHeaderView* header = table_.view()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    void edit(int position, int column, const std::string& text) override {
        TypeIntoCell(table_.view(), table_.model().index(position, column), text);
    }
    // What the view hands the model when rows are dragged and dropped.
    void drag(const std::vector<int>& positions, int beforePosition) override {
        QModelIndexList dragged;
        for (int p : positions) dragged.push_back(table_.model().index(p, 1));
        std::unique_ptr<QMimeData> data(table_.model().mimeData(dragged));
        table_.model().dropMimeData(data.get(), Qt::MoveAction, beforePosition, 0, {});
        QApplication::processEvents();
    }

  private:
    qt::QtChannelTable table_;
};

std::vector<int> ViewRows(ChannelTable& t) {
    std::vector<int> rows;
    for (int p = 0; p < 5; ++p) rows.push_back(t.rowAtPosition(p));
    return rows;
}

// What a user did, and what both windows then report.
std::vector<std::string> Play(Side& side) {
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what, const std::vector<int>& rows) {
        std::string text = what + ":";
        for (int row : rows) text += " " + std::to_string(row);
        seen.push_back(text);
    };
    ChannelTable& t = side.table();
    t.selectRows({3, 1, 9});
    note("selected", t.selectedRows());
    side.clickHeading(1);
    note("by name", ViewRows(t));
    note("selection kept", t.selectedRows());
    side.clickHeading(1);
    note("by name, descending", ViewRows(t));
    note("selection kept", t.selectedRows());
    side.edit(0, 1, "plum");  // the row seen at the top: pear
    side.drag({0, 4}, 2);     // pear and the first apple, in front of fig
    t.sortView(-1, true);
    note("in order", ViewRows(t));
    t.selectRows({2});
    note("one selected", t.selectedRows());
    t.setClipboardText("K\xb1 5");
    seen.push_back("clipboard: " + t.clipboardText());
    seen.push_back("caption: " + t.caption());
    for (const std::string& e : side.content.events) seen.push_back(e);
    return seen;
}

TEST(ChannelTableContract, TheHeadlessTableBehavesAsTheQtTable) {
    TestHost();
    HeadlessSide headless;
    QtSide qt;
    const std::vector<std::string> expected{
        "selected: 1 3",       "by name: 1 3 2 4 0",
        "selection kept: 1 3", "by name, descending: 0 4 2 1 3",
        "selection kept: 1 3", "in order: 0 1 2 3 4",
        "one selected: 2",     "clipboard: K\xb1 5",
        "caption: Fruit",      "edit 0,1 plum",
        "drop 0 3 before 2",
    };
    EXPECT_EQ(Play(headless), expected);
    EXPECT_EQ(Play(qt), expected);
}

// The table blocks the program's windows while it runs, not the help window beside it.
TEST(ChannelTableOnQt, TheHelpWindowStaysUsableWhileTheTableRuns) {
    const DialogTemplate kOwner{"DlgOwner", "Owner", 60, 40, false, {}};
    Dialog* owner = TestHost().createModeless(
        nullptr, kOwner, [](Dialog&, const Message&) -> std::intptr_t { return 0; }, 0);
    FruitTable content;
    std::string before, after;
    QTimer::singleShot(20, [&] {
        TestHost().showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
        QWidget* help = HelpWindow();
        auto* browser = help->findChild<QTextBrowser*>();
        before = browser->toPlainText().toStdString();
        QTest::keyClick(help->windowHandle(), Qt::Key_C, Qt::AltModifier);  // Contents
        WaitFor([&] { return browser->toPlainText().toStdString() != before; });
        after = browser->toPlainText().toStdString();
        QApplication::activeModalWidget()->close();
    });
    TestHost().runChannelTable(owner, content);
    EXPECT_TRUE(before.starts_with("The memory channel list"));
    EXPECT_TRUE(after.starts_with("KV-640 Programmer Help Contents")) << after;
    TestHost().showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    TestHost().destroyModeless(owner);
}

class ChannelGridOnQt : public RadioOnQt {
  protected:
    void SetUp() override {
        RadioOnQt::SetUp();
        data.CopyRadioToTransfer();
        grid = std::make_unique<ChannelGrid>(*radio);
        table = std::make_unique<qt::QtChannelTable>(nullptr, *grid);
        table->widget()->show();
    }
    void TearDown() override {
        table.reset();
        RadioOnQt::TearDown();
    }
    std::string Cell(int position, int column) {
        return table->model().index(position, column).data().toString().toStdString();
    }
    void ActivateView() {
        table->view()->window()->activateWindow();
        ASSERT_TRUE(
            WaitFor([&] { return QApplication::activeWindow() == table->view()->window(); }));
        table->view()->setFocus();
    }
    // A click on the cell at a position of the view, with the keys given held down.
    void ClickCell(int position, int column, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTableView* view = table->view();
        const QModelIndex index = table->model().index(position, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
    }
    // What the clipboard holds after the key, once the window has handled it.
    std::string ClipboardAfter(int key) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(table->view(), key, Qt::ControlModifier);
        WaitFor([] { return QApplication::clipboard()->text() != QStringLiteral("before"); });
        return QApplication::clipboard()->text().toStdString();
    }

    std::unique_ptr<ChannelGrid> grid;
    std::unique_ptr<qt::QtChannelTable> table;
};

TEST_F(ChannelGridOnQt, ATypedCellIsStoredAndOnlyItsRowRepaints) {
    QSignalSpy changes(&table->model(), &QAbstractItemModel::dataChanged);
    TypeIntoCell(table->view(), table->model().index(2, ColReceive), "146.52");
    ASSERT_TRUE(WaitFor([&] { return radio->IsChannelUsed(data.RadioBuffer, 2) != 0; }));
    EXPECT_EQ(Cell(2, ColReceive), "146.520");
    EXPECT_EQ(Cell(2, ColTransmit), "146.520");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 2);
}

// A screen reader speaks each cell with its row's header: the channel's label.
TEST_F(ChannelGridOnQt, EachRowIsHeadedByItsChannelForScreenReaders) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table->view());
    ASSERT_NE(view->tableInterface(), nullptr);
    for (auto [row, label] : {std::pair{0, "1"}, std::pair{149, "150"}, std::pair{150, "1A"}}) {
        QAccessibleInterface* cell = view->tableInterface()->cellAt(row, ColReceive);
        ASSERT_NE(cell, nullptr);
        const auto headers = cell->tableCellInterface()->rowHeaderCells();
        ASSERT_EQ(headers.size(), 1) << row;
        EXPECT_EQ(headers[0]->text(QAccessible::Name).toStdString(), label);
        // Qt makes a new header cell for each call and leaves it to the caller.
        QAccessible::deleteAccessibleInterface(
            QAccessible::registerAccessibleInterface(headers[0]));
    }
}

TEST_F(ChannelGridOnQt, ADroppedRowMovesItsChannelInASortedView) {
    radio->SetChannelComment(data.RadioBuffer, 1, "UHF simplex");
    data.CopyRadioToTransfer();
    table->sortView(ColReceive, true);  // 140.000, 146.010, 440.000, 450.000, blanks
    ASSERT_EQ(Cell(2, ColReceive), "440.000");
    std::unique_ptr<QMimeData> dragged(table->model().mimeData({table->model().index(2, 0)}));
    table->model().dropMimeData(dragged.get(), Qt::MoveAction, 1, 0, {});
    ASSERT_TRUE(WaitFor([&] { return radio->file.modified; }));
    // Channel 2 went in front of channel 1 in the memory; the view is sorted by frequency still.
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 0), "UHF simplex");
    EXPECT_EQ(Cell(1, ColReceive), "146.010");
    EXPECT_EQ(Cell(1, ColChannel), "2");
    EXPECT_EQ(table->selectedRows(), std::vector<int>{0});
}

// The keys of a spreadsheet on the real view: Delete empties the one selected cell, Enter commits
// and moves down, Ctrl+Z and Ctrl+Shift+Z step back and forth, Tab leaves after the last cell.
TEST_F(ChannelGridOnQt, TheGridTakesTheKeysOfASpreadsheet) {
    QTableView* view = table->view();
    radio->SetChannelComment(data.RadioBuffer, 1, "UHF simplex");
    data.CopyRadioToTransfer();
    data.history.Reset(data.RadioBuffer, true);
    table->rowsChanged(1, 1);
    view->window()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == view->window(); }));
    view->setFocus();
    view->setCurrentIndex(table->model().index(1, ColComment));
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment).empty(); }));
    EXPECT_TRUE(radio->IsChannelUsed(data.RadioBuffer, 1));  // the channel stays

    TypeIntoCell(view, table->model().index(2, ColReceive), "146.52");
    ASSERT_TRUE(WaitFor([&] { return radio->IsChannelUsed(data.RadioBuffer, 2) != 0; }));
    EXPECT_EQ(view->currentIndex().row(), 3);  // Enter moved down

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return radio->IsChannelUsed(data.RadioBuffer, 2) == 0; }));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment) == "UHF simplex"; }));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment).empty(); }));

    view->setCurrentIndex(table->model().index(table->model().rowCount() - 1, ColComment));
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_FALSE(view->hasFocus());
}

// Ctrl+C copies the selected cells and nothing else: one cell as its value, a block as its
// values, whole rows (a click and a shift-click in the Channel column) under the grid's headings;
// Ctrl+V puts one copied cell into the cell clicked, and only there.
TEST_F(ChannelGridOnQt, CopyTakesTheSelectedCellsAndPasteWritesOnlyThem) {
    radio->SetChannelComment(data.RadioBuffer, 0, "Club net");
    data.CopyRadioToTransfer();
    table->rowsChanged(0, 0);
    ActivateView();

    ClickCell(0, ColComment);
    EXPECT_EQ(ClipboardAfter(Qt::Key_C), "Club net\n");
    ClickCell(1, ColComment);
    QTest::keyClick(table->view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment) == "Club net"; }));
    EXPECT_EQ(Cell(1, ColReceive), "440.000");  // channel 2 keeps its own values
    EXPECT_EQ(Cell(1, ColName), "");

    ClickCell(0, ColReceive);
    ClickCell(1, ColTransmit, Qt::ShiftModifier);
    EXPECT_EQ(ClipboardAfter(Qt::Key_C), "146.010\t\t0.600\t146.010\n440.000\t\t5.000\t440.000\n");

    ClickCell(0, ColChannel);
    ClickCell(1, ColChannel, Qt::ShiftModifier);
    EXPECT_EQ(ClipboardAfter(Qt::Key_C),
              "Channel\tReceive\tDuplex\tOffset\tTransmit\tTone Mode\tEncode Tone\tDecode "
              "Tone\tSkip\tFM/AM\tName\tComment\n"
              "1\t146.010\t\t0.600\t146.010\t\t88.5\t88.5\t\tFM\t\tClub net\n"
              "2\t440.000\t\t5.000\t440.000\t\t88.5\t88.5\t\tFM\t\tClub net\n");
}

// What is pasted or typed keeps the characters the radio file can hold and gives the others the
// plain forms the import gives them: one rule for both.
TEST_F(ChannelGridOnQt, PastedAndTypedTextTakesTheImportsPlainForms) {
    ActivateView();
    QApplication::clipboard()->setText(QString::fromUtf8("price 5€ “quoted” Łódź"));
    ClickCell(1, ColComment);
    QTest::keyClick(table->view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return radio->file.modified; }));
    EXPECT_EQ(ChannelCommentText(*radio, data.RadioBuffer, 1),
              "price 5EUR 'quoted' L\xF3"
              "dz");

    TypeIntoCell(table->view(), table->model().index(1, ColName), "x\xE2\x82\xAC\xC5\x81");
    ASSERT_TRUE(WaitFor([&] { return !ChannelNameText(data.RadioBuffer, 1).empty(); }));
    EXPECT_EQ(ChannelNameText(data.RadioBuffer, 1), "xEURL");
}

// Ctrl+X and Shift+Delete cut: the selected cells or rows go to the clipboard and are emptied
// as Delete empties them, in one change that one Ctrl+Z takes back.
TEST_F(ChannelGridOnQt, CutCopiesTheSelectionThenEmptiesItInOneChange) {
    radio->SetChannelComment(data.RadioBuffer, 1, "Hill");
    data.CopyRadioToTransfer();
    data.history.Reset(data.RadioBuffer, true);
    table->rowsChanged(1, 1);
    ActivateView();

    ClickCell(1, ColName);
    ClickCell(1, ColComment, Qt::ShiftModifier);
    EXPECT_EQ(ClipboardAfter(Qt::Key_X), "\tHill\n");
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment).empty(); }));
    EXPECT_EQ(Cell(1, ColReceive), "440.000");
    QTest::keyClick(table->view(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColComment) == "Hill"; }));

    ClickCell(1, ColChannel);
    QApplication::clipboard()->clear();
    QTest::keyClick(table->view(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColReceive).empty(); }));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Channel\tReceive"));
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("\tHill\n"));
    EXPECT_EQ(Cell(1, ColComment), "");
    QTest::keyClick(table->view(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Cell(1, ColReceive) == "440.000"; }));
    EXPECT_EQ(Cell(1, ColComment), "Hill");
}

// Closing with a cell being typed in leaves it unchecked and unstored: no message traps the
// user, and nothing reaches the data.
TEST_F(ChannelGridOnQt, CloseLeavesTheCellBeingTypedIn) {
    QTableView* view = table->view();
    view->window()->activateWindow();
    view->setFocus();
    view->setCurrentIndex(table->model().index(2, ColReceive));
    QTest::keyClicks(view, "175");  // out of band, still in its editor
    QPushButton* close = nullptr;
    for (auto* b : table->widget()->findChildren<QPushButton*>())
        if (b->text() == "Clo&se") close = b;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(table->widget()->isVisible());
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 2));
}

// Move Up and Move Down follow the view's order: greyed while the rows are shown out of the
// channels' order, back at once when a click on the Channel heading or an edit puts them in it.
TEST_F(ChannelGridOnQt, MovesFollowTheViewsOrder) {
    const auto movesEnabled = [&] {
        std::vector<bool> enabled;
        for (auto* b : table->widget()->findChildren<QPushButton*>())
            if (b->text().startsWith("Move")) enabled.push_back(b->isEnabled());
        return enabled;
    };
    const std::vector<bool> greyed{false, false}, usable{true, true};
    QHeaderView* header = table->view()->horizontalHeader();
    const auto clickHeading = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    ASSERT_EQ(movesEnabled(), usable);
    clickHeading(ColReceive);
    EXPECT_EQ(movesEnabled(), greyed);
    clickHeading(ColChannel);
    EXPECT_EQ(movesEnabled(), usable);
    clickHeading(ColChannel);  // descending
    EXPECT_EQ(movesEnabled(), greyed);
    table->sortView(-1, true);
    EXPECT_EQ(movesEnabled(), usable);

    // Sorted by comment while no channel has one, the view keeps the channels' order until a
    // comment is typed.
    clickHeading(ColComment);
    EXPECT_EQ(movesEnabled(), usable);
    TypeIntoCell(table->view(), table->model().index(3, ColComment), "Club");
    ASSERT_TRUE(WaitFor([&] { return Cell(0, ColComment) == "Club"; }));
    EXPECT_EQ(movesEnabled(), greyed);
}

TEST_F(ChannelGridOnQt, PictureOfTheGridWithData) {
    for (int i = 2; i < 12; ++i) {
        radio->EncodeBcd(radio->ChannelRecord(data.RadioBuffer, i), 146000 + 15 * i, 6, 1);
        radio->SetChannelUsed(data.RadioBuffer, i, 1);
    }
    radio->SetChannelComment(data.RadioBuffer, 3, "Club net");
    data.CopyRadioToTransfer();
    table->rowsChanged(0, 159);
    EXPECT_EQ(Cell(3, ColComment), "Club net");
    const auto dir = std::filesystem::path(KVCLONE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        table->widget()->grab().save(QString::fromStdString((dir / "channel-grid.png").string())));
}

}  // namespace
