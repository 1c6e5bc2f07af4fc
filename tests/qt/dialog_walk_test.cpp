// Every dialog of the program on the real widgets: what a screen reader hears of each control,
// and whether each control shows its whole text under every installed style and font size.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "autodial/auto_dial_dialog.h"
#include "exchange/import_dialogs.h"
#include "files/compare_dialog.h"
#include "memory/channel_plan_dialog.h"
#include "memory/channel_sort_dialog.h"
#include "memory/edit_memory.h"
#include "memory/memory_list.h"
#include "model/image_map.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"
#include "radio_fixtures.h"
#include "resources/all_dialogs.h"
#include "resources/dialogs.h"
#include "resources/dlg_check_channels.h"
#include "resources/dlg_compare.h"
#include "shell/about_box.h"
#include "shell/main_window_procedures.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_dialogs.h"

namespace {

using namespace platform;

// Answers 0 to every message and touches nothing, so a dialog opened with it shows just what its
// template describes.
std::intptr_t Inert(Dialog&, const Message&) {
    return 0;
}

// DlgCompare receives the address of this object as its integer parameter, so it has static
// storage and outlives every dialog opened on it. Its last member, left empty, means that this
// walk compares no differences.
const ComparisonView kComparison{
    "Compare With other.kvf", "Differences between NONAME.kvf and other.kvf:", {}};

// The port setup dialog on a port of its own.
struct WalkedPortSetup {
    // The order of these members matters: port is constructed from deviceAccess and setup from
    // port, and C++ initialises members in the order of their declaration.
    platform::SystemDeviceAccess deviceAccess;
    ClonePort port{"KV-640 Programmer", deviceAccess};
    PortSetupChoice setup{port};
};

// The Import dialog on import settings of its own.
struct WalkedImport {
    // The members are initialised in declaration order, whatever this list says: settings first,
    // then the session that is given them, then the choice that is given the session.
    explicit WalkedImport(CRadio& radio) : session(radio, settings), choice(session) {}
    ImportSettings settings;
    ImportSession session;
    ImportFileChoice choice;
};

// How the program fills a dialog: the procedure and the parameter it opens the dialog with.
struct Filling {
    DialogProc procedure;
    // Besides reaching the procedure, this number ends up in the name of the walk, so two fillings
    // of one template can be told apart.
    std::intptr_t param = 0;
};

// The ways the program fills each dialog, one walk each. Those that show what another step
// prepared (an import file, a merge source, a print job, an open port) are walked as their
// templates describe them.
std::vector<Filling> FillingsOf(const DialogTemplate& resource, C640& radio) {
    // The procedures of the program, on the test's radio.
    const auto on = [&radio](auto procedure) -> DialogProc {
        // The procedure is copied into the adapter but the radio is captured by reference, so the
        // radio has to outlive each dialog opened this way.
        return [&radio, procedure](Dialog& d, const Message& m) { return procedure(radio, d, m); };
    };
    // Templates are recognised by address, not by name or content: a copy of DlgMain would match
    // nothing here and fall through to the inert filling at the end.
    if (&resource == &DlgMain) return {{on(DLGPROCMAIN)}};
    // These two walks are reported as DlgEditMemory(4) and DlgEditMemory(-1).
    // ControlsAreNamedByTheirLabelsAndGroups looks for the first of these names, so changing the 4
    // means changing it there too.
    if (&resource == &DlgEditMemory)  // a channel, a VFO
        return {{EditMemoryProcedure(radio), 4}, {EditMemoryProcedure(radio), -1}};
    if (&resource == &DlgListMemory) return {{on(DLGPROCLISTMEMORY)}};
    // The choices sit behind a shared pointer made in the capture, so copies of the procedure work
    // on one object, which lives until the last copy is gone.
    if (&resource == &DlgAutoDial)
        return {
            {[&radio, choices = std::make_shared<AutoDialChoices>()](Dialog& d, const Message& m) {
                return DLGPROCAUTODIAL(radio, *choices, d, m);
            }}};
    if (&resource == &DlgAbout) return {{AboutProcedure(ProgramVersionBlock())}};
    if (&resource == &DlgProcSetupPort)
        return {{[walked = std::make_shared<WalkedPortSetup>()](Dialog& d, const Message& m) {
            return DLGPROCSETUPPORT(walked->setup, d, m);
        }}};
    if (&resource == &DlgWriteDone) return {{on(DLGPROCWRITEDONE)}};
    if (&resource == &DlgImport)
        return {{[walked = std::make_shared<WalkedImport>(radio)](Dialog& d, const Message& m) {
            return DLGPROCIMPORT(walked->choice, d, m);
        }}};
    if (&resource == &DlgSortChannels) return {{on(DLGPROCSORTCHANNELS)}};
    // The parameter is an address here, so the name of this walk ends in a large number that can
    // differ between runs. A test that picks a dialog by name cannot rely on it.
    if (&resource == &DlgCompare)
        return {{DLGPROCCOMPARE, reinterpret_cast<std::intptr_t>(&kComparison)}};
    if (&resource == &DlgCheckChannels)
        return {
            {[&radio](Dialog& d, const Message& m) { return DLGPROCCHECKCHANNELS(radio, d, m); }}};
    return {{Inert}};
}

// The controls of the dialog's template: the widgets right inside its window.
QList<QWidget*> ControlsOf(qt::QtDialog& dialog) {
    // Widgets that Qt nests inside a control, such as the viewport of a list, are left out: they
    // have no label of their own and would be judged as if they were controls.
    return dialog.dialogWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Gives each test a filled radio and a main window to own the dialogs, and walks every template
// through the procedures chosen by FillingsOf. The tests differ in what they look at while a
// dialog is open.
class DialogWalk : public RadioOnQt {
  protected:
    void SetUp() override {
        RadioOnQt::SetUp();
        // Done before a dialog opens, so that procedures reading the transfer buffer find the
        // radio's contents in it.
        data.CopyRadioToTransfer();
        // Static, so one object serves all tests of the fixture and stays valid between them.
        // SetUp still registers it for every test, and the assertion below requires that to
        // succeed each time.
        static const WindowClass windowClass{"WalkMainWin", "MainIcon", nullptr,
                                             [](auto&, const auto&) { return false; }};
        ASSERT_TRUE(TestHost().registerWindowClass(windowClass));
        main = TestHost().createMainWindow("WalkMainWin", "Walk");
        ASSERT_NE(main, nullptr);
    }
    // The window goes first, while what the base fixture set up still exists.
    void TearDown() override {
        main->destroy();
        RadioOnQt::TearDown();
    }

    // Opens each dialog in turn, as the program fills it, and hands its window to look at.
    template <class Look>
    void Walk(Look look) {
        // The vector returned by FillingsOf lives until the inner loop ends, so f stays valid
        // while its dialog is open. Each dialog is destroyed before the next is created, and look
        // must not keep a pointer to it.
        for (const DialogTemplate* resource : AllDialogTemplates())
            for (const Filling& f : FillingsOf(*resource, *radio)) {
                auto* dialog = static_cast<qt::QtDialog*>(
                    TestHost().createModeless(main, *resource, f.procedure, f.param));
                // A failed assertion leaves Walk only, not the test that called it: the remaining
                // dialogs are skipped and the caller goes on to its own expectations.
                ASSERT_NE(dialog, nullptr) << resource->name;
                QApplication::processEvents();  // the growth that follows the filling of its lists
                look(resource->name + "(" + std::to_string(f.param) + ")", *dialog);
                TestHost().destroyModeless(dialog);
                // Handles the events the closed dialog left behind before the next one opens.
                QApplication::processEvents();
            }
    }

    MainWindow* main = nullptr;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

QString NameOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST_F(DialogWalk, EveryFocusableControlHasAName) {
    std::vector<std::string> nameless;
    int walked = 0;
    Walk([&](const std::string& name, qt::QtDialog& dialog) {
        for (QWidget* w : ControlsOf(dialog)) {
            // This tests one bit, which StrongFocus and WheelFocus contain as well. Controls that
            // take focus by click alone, or not at all, are skipped, since the Tab key never
            // reaches them.
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            ++walked;
            if (NameOf(w).trimmed().isEmpty())
                nameless.push_back(name + ": " + w->metaObject()->className());
        }
    });
    // The list of nameless controls would also be empty if the walk had opened nothing; this lower
    // bound keeps the test from passing that way.
    EXPECT_GT(walked, 100);
    EXPECT_TRUE(nameless.empty()) << nameless.size() << " without a name:\n" << Lines(nameless);
}

// Names as a reader speaks them: from the label beside or above, told apart where alike, and a
// group box's caption as the description of the buttons inside it.
TEST_F(DialogWalk, ControlsAreNamedByTheirLabelsAndGroups) {
    std::map<std::string, std::pair<std::string, std::string>> heard;
    // Searches all descendants, not just the direct children. If no widget has the id, the key is
    // never stored, and heard[key] below then yields a pair of empty strings, which fails the
    // comparison.
    auto listen = [&](qt::QtDialog& dialog, int id, const std::string& key) {
        for (QWidget* w : dialog.dialogWidget()->findChildren<QWidget*>())
            if (dialog.idOf(w) == id) {
                auto* a = QAccessible::queryAccessibleInterface(w);
                heard[key] = {a->text(QAccessible::Name).toStdString(),
                              a->text(QAccessible::Description).toStdString()};
            }
    };
    Walk([&](const std::string& name, qt::QtDialog& dialog) {
        if (name == "DlgEditMemory(4)") {
            listen(dialog, IdcReceive, "receive");
            listen(dialog, IdcEncodeTone, "encode tone");
            listen(dialog, IdcDecodeTone, "decode tone");
            listen(dialog, IdcMinus, "minus");
            listen(dialog, IdcOffset, "offset");
            listen(dialog, IdcComment, "comment");
        }
        if (name == "DlgAutoDial(0)") {
            // The ids run with the labels: 314 is 13 above 301, so the control expected to be
            // "Number 14" is 13 after "Number 1".
            listen(dialog, 301, "first number");
            listen(dialog, 314, "last number");
            listen(dialog, 102, "first button");
        }
        if (name == "DlgMain(0)") listen(dialog, 104, "dimmer");
    });
    using Heard = std::pair<std::string, std::string>;
    EXPECT_EQ(heard["receive"], Heard("Receive", "Frequency"));
    EXPECT_EQ(heard["encode tone"], Heard("Tone (Hz), TX Encode", "CTCSS"));
    EXPECT_EQ(heard["decode tone"], Heard("Tone (Hz), RX Decode", "CTCSS"));
    EXPECT_EQ(heard["minus"], Heard("Minus", "Transmit Offset"));
    EXPECT_EQ(heard["offset"], Heard("Offset", ""));
    EXPECT_EQ(heard["comment"], Heard("Comment", ""));
    EXPECT_EQ(heard["first number"], Heard("Number 1", ""));
    EXPECT_EQ(heard["last number"], Heard("Number 14", ""));
    EXPECT_EQ(heard["first button"], Heard("1", ""));
    EXPECT_EQ(heard["dimmer"], Heard("Dimmer", "Set Mode"));
}

// The inert procedure leaves the bar alone, so the 42 read back through the accessible interface
// can only come from the setMeter call here.
TEST_F(DialogWalk, TheTransferBarIsAProgressBarWithItsValue) {
    auto* dialog = static_cast<qt::QtDialog*>(TestHost().createModeless(main, DlgWrite, Inert, 0));
    QWidget* bar = nullptr;
    for (QWidget* w : dialog->dialogWidget()->findChildren<QWidget*>())
        if (dialog->idOf(w) == IdcProgressBar) bar = w;
    ASSERT_NE(bar, nullptr);
    dialog->setMeter(IdcProgressBar, 42);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    ASSERT_NE(a->valueInterface(), nullptr);
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 42);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 100);
    // The bar is expected to borrow its name from the caption of its dialog.
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), dialog->caption());
    TestHost().destroyModeless(dialog);
}

TEST_F(DialogWalk, TheHelpWindowIsAWindow) {
    TestHost().showHelp(main, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(HelpWindow())->role(), QAccessible::Window);
    TestHost().showHelp(main, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
}

// --- No text cut off ---

int Wide(const QWidget* w, const QString& text) {
    // The mnemonic flag measures "&Close" as "Close", because the ampersand is not drawn as a
    // character.
    return w->fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

// Where a control's text is wider than the area its style draws the text in, what is cut.
std::optional<std::string> CutText(QWidget* w) {
    // Text exactly as wide as the room passes. One pixel more is reported with both widths, as in
    // "Close (41 > 40)".
    auto cut = [&](const QString& text, int room) -> std::optional<std::string> {
        if (text.isEmpty() || Wide(w, text) <= room) return std::nullopt;
        return text.toStdString() + " (" + std::to_string(Wide(w, text)) + " > " +
               std::to_string(room) + ")";
    };
    // initFrom copies the widget's present size, state and font metrics into the option, so the
    // style answers for this button as laid out and not for its preferred size. The three button
    // classes do not derive from one another, so the order of these checks is free.
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return cut(b->text(),
                   b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width());
    }
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        // The contents rectangle excludes the check mark's box and the gap after it, which the
        // text cannot use.
        return cut(b->text(),
                   b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width());
    }
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return cut(b->text(),
                   b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width());
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        const int room =
            c->style()
                ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c)
                .width();
        // Every item is measured, not just the current one, since any of them may be chosen later.
        // The first that does not fit is reported.
        for (int i = 0; i < c->count(); ++i)
            if (auto found = cut(c->itemText(i), room)) return found;
        return std::nullopt;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        // initFrom does not set the frame width; without it the style would not take the frame off
        // the contents, and the room would come out too large.
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // Four pixels more are held back: contents 60 wide leave 56, so a text of 57 is reported.
        return cut(e->text(),
                   e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        // The style sizes the label to the title; the box's frame must leave it room.
        return cut(g->title().trimmed(), g->width() - label.left());
    }
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
        // A label may wrap between words but not inside one, so each word has to fit the width by
        // itself.
        for (const QString& word : l->text().split(' ', Qt::SkipEmptyParts))
            if (auto found = cut(word, l->contentsRect().width())) return found;
        // Words that fit one by one may still wrap into more lines than the label has height for.
        if (l->heightForWidth(l->width()) > l->height())
            return l->text().toStdString() + " (taller than " + std::to_string(l->height()) + ")";
    }
    // Reached by text that fits, by empty labels and by kinds of widget not handled above, such as
    // lists, which are not judged.
    return std::nullopt;
}

// 9 points at 100 %, 125 % and 200 % of the screen's size, and the user's 14 points.
constexpr double kPointSizes[] = {9, 11.25, 18, 14};

TEST_F(DialogWalk, NoControlCutsItsTextUnderAnyStyleOrFontSize) {
    // Font and style belong to the whole application, so both are kept and put back for the tests
    // that follow.
    const QFont userFont = QApplication::font();
    const QString userStyle = QApplication::style()->name();
    std::vector<std::string> cut;
    int styles = 0;
    for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) continue;
        ++styles;
        QApplication::setStyle(style);
        // When Qt cannot create a style it keeps the old one; without this check the results would
        // be filed under the wrong style.
        ASSERT_EQ(QApplication::style()->name().toLower(), QString(style).toLower());
        for (double points : kPointSizes) {
            QFont font = userFont;
            font.setPointSizeF(points);
            QApplication::setFont(font);
            // The walk starts after the style and font are set, so each dialog is created and laid
            // out with them.
            Walk([&](const std::string& name, qt::QtDialog& dialog) {
                for (QWidget* w : ControlsOf(dialog))
                    if (auto what = CutText(w))
                        cut.push_back(std::string(style) + " " + std::to_string(points) + "pt " +
                                      name + ": " + *what);
            });
        }
    }
    QApplication::setFont(userFont);
    QApplication::setStyle(userStyle);
    // Fusion and Windows come with Qt Widgets, the Adwaita styles may be absent. The bound keeps a
    // run that skipped nearly everything from passing.
    EXPECT_GE(styles, 2);
    EXPECT_TRUE(cut.empty()) << cut.size() << " cut:\n" << Lines(cut);
}

// The dialogs follow the desktop's font: at 14 points a dialog is larger than at 9.
TEST_F(DialogWalk, DialogsGrowWithTheDesktopFont) {
    const QFont userFont = QApplication::font();
    std::map<double, QSize> sizes;
    // Declared outside the loop because the procedure refers to it; both dialogs are destroyed
    // before it goes.
    AutoDialChoices choices;
    for (double points : {9.0, 14.0}) {
        QFont font = userFont;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        auto* dialog = static_cast<qt::QtDialog*>(TestHost().createModeless(
            main, DlgAutoDial,
            [&](Dialog& d, const Message& m) { return DLGPROCAUTODIAL(*radio, choices, d, m); },
            0));
        // Read before any event is processed, so it is the size the dialog has on creation.
        sizes[points] = dialog->dialogWidget()->size();
        TestHost().destroyModeless(dialog);
        QApplication::processEvents();
    }
    QApplication::setFont(userFont);
    // Exact scaling would give 14/9, about 1.56 times; 1.4 leaves room for rounding and fixed
    // margins. A dialog 300 wide at 9 points must be wider than 420 at 14.
    EXPECT_GT(sizes[14].width(), sizes[9].width() * 14 / 10);
    EXPECT_GT(sizes[14].height(), sizes[9].height() * 14 / 10);
}

}  // namespace
