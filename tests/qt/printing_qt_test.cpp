// Printing on the real widgets: the progress dialog's Cancel reaches the program while the
// pages are being written, and a cancelled PDF leaves no file behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "model/data_set.h"
#include "platform/headless/headless_host.h"
#include "platform/qt/qt_paged_job.h"
#include "platform/qt/qt_printer.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "print/print_listing.h"
#include "qt_env.h"
#include "radio/c640.h"

namespace {

QWidget* TopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

TEST(PrintingOnQt, CancelInTheProgressDialogStopsThePrintAndLeavesNoFile) {
    platform::setHost(&TestHost());
    DataSet data;
    C640 radio(data);
    radio.ResetData();
    radio.file.fileTitle = "cancel.kvf";
    const auto list = radio.PrintChannels();
    ASSERT_NE(list, nullptr);
    const std::string pdf = std::string(TestTempDir()) + "/cancel.pdf";
    auto job = platform::qt::createPdfPrintJob(pdf, 5000);

    QStringList shown;
    // Runs in the first event the abort procedure lets through, as a user's click would.
    QTimer::singleShot(0, [&] {
        QWidget* progress = TopLevel("DlgPrinting");
        ASSERT_NE(progress, nullptr);
        for (auto* label : progress->findChildren<QLabel*>()) shown << label->text();
        for (auto* button : progress->findChildren<QPushButton*>())
            if (button->text() == "Cancel") button->click();
    });
    EXPECT_FALSE(PrintDocument(radio, nullptr, *job, *list));
    job.reset();
    EXPECT_TRUE(shown.contains("Printing cancel.kvf")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Copy 1 of 5000")) << shown.join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(WaitFor([] { return TopLevel("DlgPrinting") == nullptr; }));
}

// A PDF is saved whole or not at all: a disk that fills keeps the earlier PDF as it was, and the
// message names the file and the reason.
TEST(PrintingOnQt, APdfThatCannotBeSavedKeepsTheEarlierOneAndSaysWhy) {
    TestHost();  // the application the PDF is painted in
    platform::HeadlessHost host;
    platform::setHost(&host);
    DataSet data;
    C640 radio(data);
    radio.ResetData();
    const auto list = radio.PrintChannels();
    ASSERT_NE(list, nullptr);
    const std::string pdf = std::string(TestTempDir()) + "/earlier.pdf";
    { std::ofstream(pdf) << "%PDF-1.4 earlier"; }
    host.messages.clear();
    {
        platform::FaultyFileSystem disk;
        disk.diskSpace = 100;
        auto job = platform::qt::createPdfPrintJob(pdf, 1);
        EXPECT_FALSE(PrintDocument(radio, nullptr, *job, *list));
    }
    std::stringstream kept;
    kept << std::ifstream(pdf).rdbuf();
    EXPECT_EQ(kept.str(), "%PDF-1.4 earlier");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Printing Failed (3)\n\nError writing file:\n" + pdf + "\nNo space left on device");
    std::filesystem::remove(pdf);
    platform::setHost(&TestHost());
}

// The file name field of the print dialog's PDF printer, while the dialog is open.
QLineEdit* PdfFileField() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
            return dialog->findChild<QLineEdit*>("filename");
    return nullptr;
}

// The dialog offers the program's name for the PDF, and the file last printed to when the same
// data are printed again.
TEST(PrintingOnQt, ThePrintDialogOffersTheDatasPdfOrTheFileLastPrintedTo) {
    platform::setHost(&TestHost());
    platform::qt::QtPrinting printing;
    const std::string club = std::string(TestTempDir()) + "/club.pdf";
    const std::string other = std::string(TestTempDir()) + "/other.pdf";
    const QString chosen = QString(TestTempDir()) + "/first listing.pdf";
    QString offered;
    const auto choose = [&](const std::string& pdf, const std::function<void(QLineEdit&)>& play) {
        QTimer::singleShot(0, [&] {
            QLineEdit* field = PdfFileField();
            ASSERT_NE(field, nullptr);
            offered = field->text();
            play(*field);
            qobject_cast<QDialog*>(field->window())->accept();
        });
        platform::PrintChoice choice;
        return printing.choosePrinter(nullptr, 1, pdf, choice);
    };
    EXPECT_NE(choose(club, [&](QLineEdit& field) { field.setText(chosen); }), nullptr);
    EXPECT_EQ(offered.toStdString(), club);
    EXPECT_NE(choose(club, [](QLineEdit&) {}), nullptr);
    EXPECT_EQ(offered.toStdString(), chosen.toStdString());
    EXPECT_NE(choose(other, [](QLineEdit&) {}), nullptr);
    EXPECT_EQ(offered.toStdString(), other);
}

// The program's check box is in sight as the dialog opens, set as the choice stands; the choice
// takes the user's setting when the dialog is accepted, and keeps its own when it is cancelled.
TEST(PrintingOnQt, ThePrintDialogShowsTheChoiceAndLeavesItAsTheUserSetIt) {
    platform::setHost(&TestHost());
    platform::qt::QtPrinting printing;
    const std::string pdf = std::string(TestTempDir()) + "/choice.pdf";
    const struct {
        bool accept;
        bool left;  // the choice after the user clicked the box once
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        platform::PrintChoice choice{"Names and &modes", true};
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QLineEdit* field = PdfFileField();
            ASSERT_NE(field, nullptr);
            auto* dialog = qobject_cast<QDialog*>(field->window());
            auto* box = dialog->findChild<QCheckBox*>("PrintChoice");
            ASSERT_NE(box, nullptr);
            shown = box->isVisible() && box->isChecked() && box->text() == "Names and &modes";
            box->click();
            c.accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(printing.choosePrinter(nullptr, 1, pdf, choice) != nullptr, c.accept);
        EXPECT_TRUE(shown);
        EXPECT_EQ(choice.checked, c.left);
    }
}

}  // namespace
