// The printed listing through a printer that keeps its pages: what is printed where, the
// pages and copies, the progress dialog, Cancel and every failure.
#include "print/print_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/channel_record.h"
#include "model/image_map.h"
#include "platform/stand_ins/recording_printer.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/radio_fixture.h"

namespace {

// Drives the Print and Print Preview commands against a recording printer installed in place of
// the platform's, then inspects the jobs it kept: the texts and positions on each page, and
// whether the job was ended or discarded. The headless host supplies the other evidence, namely
// message boxes, the progress dialog and the stored names choice. Tests set the printer's metrics,
// failures and dialog answers before they print, and use its whilePrinting hook to look or act in
// the middle of a job. Expected page contents are written out or taken from Listing(), which
// builds the same lines without printing them.
const std::string kRule(71, '-');
const std::string kMemoriesRule =
    "-------------------------------Memories--------------------------------";

// Drops the positions, so that a page can be compared with plain lines.
std::vector<std::string> Texts(const platform::PrintedPage& page) {
    std::vector<std::string> texts;
    for (const auto& t : page) texts.push_back(t.text);
    return texts;
}

// Joins the pages without a mark between them. Headings repeated on later pages are included, so
// the result equals Listing() for a job of one page but not for a longer one.
std::vector<std::string> AllTexts(const platform::PrintRecord& job) {
    std::vector<std::string> texts;
    for (const auto& page : job.pages)
        for (const auto& t : page) texts.push_back(t.text);
    return texts;
}

// Each test starts from reset data with channels 1, 2, 1A and 1B programmed, an open main window
// and a recording printer with its default settings.
class PrintListingTest : public RadioTest {
  protected:
    PrintListingTest() {
        window = OpenMainWindow();
        // The platform is given the address of a member, so the destructor has to take it back
        // before the member is gone.
        platform::setPrinting(&printer);
        radio->ResetData();
        // Keeps the progress dialog most recently shown. The pointer is null until a print gets
        // that far, so it is for whilePrinting hooks and for checks after a print that showed the
        // dialog.
        ui.whenShown("DlgPrinting", [this](platform::HeadlessDialog& d) { progress = &d; });
    }
    ~PrintListingTest() override { platform::setPrinting(nullptr); }

    // Programs channels first..last (numbers) as copies of channel 1.
    void ProgramChannels(int first, int last) {
        // Channel numbers start at 1 and record indexes at 0, so channel n is index n - 1. The
        // copy and the used mark are set separately, and the listing shows a channel only once it
        // is marked.
        for (int n = first; n <= last; ++n) {
            radio->CopyChannel(data.RadioBuffer, n - 1, 0);
            radio->SetChannelUsed(data.RadioBuffer, n - 1, 1);
        }
    }
    // Takes away the used marks and leaves the records alone. ProgramChannels can therefore still
    // copy channel 1 afterwards.
    void ClearAllChannels() {
        for (int i = 0; i < layout::kChannelCount; ++i)
            radio->SetChannelUsed(data.RadioBuffer, i, 0);
    }
    // Goes through the command dispatcher as the menu does. No outcome comes back; tests that need
    // it call PrintOnTheChosenPrinter.
    void Print() { DispatchCommand(*radio, program, *window, CmdPrint); }
    // Channel 1 named in full with the longest comment, channel 2 named AIR in AM.
    void NameChannels() {
        SetChannelName(data.RadioBuffer, 0, "CLUBRP");
        radio->SetChannelComment(data.RadioBuffer, 0, std::string(31, 'c'));
        SetChannelName(data.RadioBuffer, 1, "AIR");
        radio->SetChannelComment(data.RadioBuffer, 1, "Tower");
        // With the FM bit cleared the channel is listed as AM; the other flags in the byte are
        // kept.
        radio->ChannelRecord(data.RadioBuffer, 1)[record::kFlagsByte] &= ~record::kFmBit;
    }
    // The default is empty, which tells a choice that was never stored from a stored "0".
    std::string KeptNamesChoice() {
        return ui.profile().getString(radio->settingsSection, "PrintNames", "", 8);
    }
    // What the Print command does after the listing is built, with the run's outcome.
    bool PrintOnTheChosenPrinter() {
        const auto list = radio->PrintChannels();
        platform::PrintChoice names;
        const auto job = printer.choosePrinter(window, 1, "listing.pdf", names);
        // A lost list or a cancelled dialog gives false before PrintDocument is reached; otherwise
        // the result is PrintDocument's own.
        return list && job && PrintDocument(*radio, window, *job, *list);
    }
    // The listing the page loop prints, as the console's text shows it.
    std::vector<std::string> Listing(bool namesAndModes = false) {
        // The lines are copied into strings because the list they are read from ends with this
        // call. A list that could not be built gives an empty result.
        std::vector<std::string> lines;
        const auto list = radio->PrintChannels(namesAndModes);
        std::size_t pos = 0;
        for (std::string_view line; list && list->next(pos, line);) lines.emplace_back(line);
        return lines;
    }

    platform::RecordingPrinting printer;
    platform::MainWindow* window = nullptr;
    platform::HeadlessDialog* progress = nullptr;
};

TEST_F(PrintListingTest, PrintsTitleHeadingRulesTheProgrammedChannelsAndAClosingRule) {
    radio->SetChannelComment(data.RadioBuffer, 0, "Club");
    radio->file.fileTitle = "club.kvf";
    Print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const platform::PrintRecord& job = printer.jobs[0];
    // The print dialog was opened once, with one copy preset.
    EXPECT_EQ(printer.dialogCopies, std::vector<int>{1});
    EXPECT_EQ(job.documentName, "club.kvf");
    EXPECT_EQ(job.creator, radio->title);
    EXPECT_TRUE(job.ended);
    EXPECT_FALSE(job.discarded);
    ASSERT_EQ(job.pages.size(), 1u);
    const std::vector<std::string> expected{
        "KV-640 Programmer file: club.kvf",
        "",
        " #  Receive  Offset  TSql  Enc   S   Comment",
        kMemoriesRule,
        kRule,
        "  1 146.010   0.600                 Club",
        "  2 440.000   5.000                 ",
        " 1A 140.000   0.600                 ",
        " 1B 450.000   5.000                 ",
        "",
        kRule,
    };
    EXPECT_EQ(Texts(job.pages[0]), expected);
    // Half an inch in from the left and the top of a 300-dpi page, a line of 40 + 10 pixels.
    for (std::size_t i = 0; i < job.pages[0].size(); ++i) {
        EXPECT_EQ(job.pages[0][i].x, 150) << i;
        EXPECT_EQ(job.pages[0][i].y, 150 + 50 * static_cast<int>(i)) << i;
    }
    EXPECT_EQ(Listing(), expected);
    EXPECT_EQ(progress->text(IdcPrintingName), "Printing club.kvf");
    // With a single copy the dialog's copy line stays empty; "Copy 1 of 3" and the like appear
    // when there are several.
    EXPECT_EQ(progress->text(IdcPrintingCopy), "");
    EXPECT_TRUE(progress->ended());  // destroyed at the end
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintListingTest, NamesAndModesStandBeforeTheCommentAndWidenTheHeadingAndTheRules) {
    NameChannels();
    const std::string comment(31, 'c');
    const std::string wideRule(85, '-');
    const struct {
        bool namesAndModes;
        std::vector<std::string> listing;
    } cases[] = {
        {false,
         {"KV-640 Programmer file: NONAME.kvf", "", " #  Receive  Offset  TSql  Enc   S   Comment",
          kMemoriesRule, kRule, "  1 146.010   0.600                 " + comment,
          "  2 440.000   5.000                 Tower", " 1A 140.000   0.600                 ",
          " 1B 450.000   5.000                 ", "", kRule}},
        {true,
         {"KV-640 Programmer file: NONAME.kvf", "",
          " #  Receive  Offset  TSql  Enc   S  Name    Mode   Comment",
          std::string(38, '-') + "Memories" + std::string(39, '-'), wideRule,
          "  1 146.010   0.600                 CLUBRP  FM    " + comment,
          "  2 440.000   5.000                 AIR     AM    Tower",
          " 1A 140.000   0.600                         FM    ",
          " 1B 450.000   5.000                         FM    ", "", wideRule}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.namesAndModes);
        EXPECT_EQ(Listing(c.namesAndModes), c.listing);
        // The widest line, of the longest comment, stays inside the rules.
        EXPECT_EQ(c.listing[5].size() + 4, c.listing.back().size());
        const auto list = radio->PrintChannels(c.namesAndModes);
        // The column heading and the plain rule are what later pages repeat at their top; the
        // title and the Memories line are not among them.
        EXPECT_EQ(list->pageHeading(), (std::vector{c.listing[2], c.listing.back()}));
    }
}

// The print dialog shows the choice as kept; a choice changed there is kept for the next print,
// and a cancelled dialog changes nothing.
TEST_F(PrintListingTest, TheNamesChoiceIsKeptFromOnePrintToTheNext) {
    NameChannels();
    const std::string plain = " #  Receive  Offset  TSql  Enc   S   Comment";
    const std::string named = " #  Receive  Offset  TSql  Enc   S  Name    Mode   Comment";
    Print();  // off until it is first set
    // Confirming the dialog without changing the choice stores nothing.
    EXPECT_EQ(KeptNamesChoice(), "");
    printer.checkChoice = true;
    Print();
    EXPECT_EQ(KeptNamesChoice(), "1");
    // Without a value the recording printer leaves the box as it was shown, so this print uses the
    // stored choice.
    printer.checkChoice.reset();
    Print();
    printer.cancelDialog = true;
    printer.checkChoice = false;
    Print();
    EXPECT_EQ(KeptNamesChoice(), "1");
    printer.cancelDialog = false;
    // checkChoice is still false from the cancelled print; now that the dialog is confirmed, it
    // takes effect and is stored.
    Print();
    EXPECT_EQ(KeptNamesChoice(), "0");

    std::vector<bool> shown;
    for (const platform::PrintChoice& choice : printer.dialogChoices) {
        EXPECT_EQ(choice.label, "Names and &modes");
        shown.push_back(choice.checked);
    }
    // These are the states on opening, before the change made in the same dialog. The fourth and
    // fifth are both true because the cancelled dialog stored nothing.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true}));
    std::vector<std::string> headings;
    for (const platform::PrintRecord& job : printer.jobs)
        headings.push_back(job.pages.at(0).at(2).text);
    // Four jobs for five dialogs, since the cancelled one printed nothing. Index 2 is the column
    // heading, after the title and the empty line.
    EXPECT_EQ(headings, (std::vector<std::string>{plain, named, named, plain}));
    EXPECT_TRUE(ui.messages.empty());
}

// The preview shows the kept choice; unticked in the print dialog, the pages printed have none.
TEST_F(PrintListingTest, ThePreviewShowsTheKeptChoiceAndPrintingFromItTheChoiceMadeThen) {
    NameChannels();
    ui.profile().writeString(radio->settingsSection, "PrintNames", "1");
    printer.printFromPreview = true;
    printer.checkChoice = false;
    DispatchCommand(*radio, program, *window, CmdPrintPreview);
    // The preview is recorded as a job of its own, ahead of the job printed from it.
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(AllTexts(printer.jobs[0]), Listing(true));
    EXPECT_EQ(AllTexts(printer.jobs[1]), Listing(false));
    ASSERT_EQ(printer.dialogChoices.size(), 1u);
    EXPECT_TRUE(printer.dialogChoices[0].checked);
    EXPECT_EQ(KeptNamesChoice(), "0");
}

TEST_F(PrintListingTest, WithoutProgrammedChannelsTheFrameFitsOnePage) {
    ClearAllChannels();
    Print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    ASSERT_EQ(printer.jobs[0].pages.size(), 1u);
    // Seven lines remain: the title, an empty line, the heading, the Memories line, a rule, an
    // empty line and the closing rule.
    EXPECT_EQ(Texts(printer.jobs[0].pages[0]),
              (std::vector<std::string>{"KV-640 Programmer file: NONAME.kvf", "",
                                        " #  Receive  Offset  TSql  Enc   S   Comment",
                                        kMemoriesRule, kRule, "", kRule}));
}

// A page of 2 printable inches at 100 dpi holds the lines above an inch from its end: with
// lines of 20 pixels, those at y = 0..80 below the top margin, five to a page.
TEST_F(PrintListingTest, PagesEndAnInchAboveThePrintableEndAndEveryCopyStartsAtPageOne) {
    printer.settings.metrics = {100, 100, 200};
    printer.settings.text = platform::TextMetrics{18, 2};
    printer.chosenCopies = 3;
    ClearAllChannels();
    ProgramChannels(1, 5);  // 12 lines: pages of 5, then the heading and its rule on each next
    std::vector<std::string> seen;  // copy and page as the progress dialog shows them
    printer.whilePrinting = [&](const platform::PrintRecord& job) {
        // The hook can run several times on a page, so a text is kept only when it differs from
        // the last one. What remains is the sequence of copies and pages the user saw.
        const std::string now =
            progress->text(IdcPrintingCopy) + " / " + progress->text(IdcPrintingPage);
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        EXPECT_FALSE(window->isEnabled());
        (void)job;
    };
    Print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const platform::PrintRecord& job = printer.jobs[0];
    // Each copy takes 4 pages: 5 of the 12 lines on the first, then 3 on each page below a
    // repeated heading and rule, and the last line alone on the fourth. Three copies make 12.
    ASSERT_EQ(job.pages.size(), 12u);
    const std::vector<std::string> listing = Listing();
    for (std::size_t page = 0; page < 12; ++page) {
        // The fourth page of a copy has the heading, the rule and the closing rule; the other
        // pages are full with 5.
        const std::size_t lines = page % 4 == 3 ? 3 : 5;
        ASSERT_EQ(job.pages[page].size(), lines) << page;
        for (std::size_t i = 0; i < lines; ++i) {
            EXPECT_EQ(job.pages[page][i].x, 50);
            EXPECT_EQ(job.pages[page][i].y, 50 + 20 * static_cast<int>(i));
        }
        // A copy's first page opens with the title and has no repeated heading; the loop after
        // this one checks it.
        if (page % 4 == 0) continue;
        std::vector<std::string> expected{listing[2], kRule};
        for (std::size_t k = 0; k < lines - 2; ++k)
            expected.push_back(listing[2 + 3 * (page % 4) + k]);
        EXPECT_EQ(Texts(job.pages[page]), expected) << page;
    }
    for (std::size_t copy = 0; copy < 3; ++copy)
        EXPECT_EQ(Texts(job.pages[copy * 4])[0], "KV-640 Programmer file: NONAME.kvf");
    std::vector<std::string> pages;
    for (int copy = 1; copy <= 3; ++copy)
        for (int page = 1; page <= 4; ++page)
            pages.push_back("Copy " + std::to_string(copy) + " of 3 / Page " +
                            std::to_string(page));
    EXPECT_EQ(seen, pages);
    EXPECT_TRUE(job.ended);
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(PrintListingTest, APrinterWithoutTextMetricsGetsLinesOf20Pixels) {
    printer.settings.text.reset();
    Print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const platform::PrintedPage& page = printer.jobs[0].pages.at(0);
    EXPECT_EQ(page.at(1).y - page.at(0).y, 20);
    EXPECT_EQ(page.at(10).y, 150 + 200);
}

TEST_F(PrintListingTest, ALongFileNameIsPrintedAndShownWhole) {
    // 127 characters with the extension, to be neither cut nor wrapped on the page or in the
    // dialog.
    radio->file.fileTitle = std::string(123, 'n') + ".kvf";
    Print();
    EXPECT_EQ(AllTexts(printer.jobs.at(0)).at(0),
              "KV-640 Programmer file: " + radio->file.fileTitle);
    EXPECT_EQ(progress->text(IdcPrintingName), "Printing " + radio->file.fileTitle);
}

TEST_F(PrintListingTest, CancelStopsTheJobAndStartsNoFurtherCopy) {
    printer.settings.metrics = {100, 100, 200};
    printer.chosenCopies = 3;
    printer.whilePrinting = [&](const platform::PrintRecord& job) {
        // The condition first holds when the second page has its first line, while copy 1 of 3 is
        // still being printed.
        if (job.pages.size() == 2) ui.click(*progress, platform::IDCANCEL);
    };
    // Called in place of Print() because a cancelled print shows no message; its outcome is seen
    // in the return value.
    EXPECT_FALSE(PrintOnTheChosenPrinter());
    ASSERT_EQ(printer.jobs.size(), 1u);
    const platform::PrintRecord& job = printer.jobs[0];
    EXPECT_TRUE(job.discarded);
    EXPECT_FALSE(job.ended);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[1].size(), 1u);  // nothing reached the job after the line in question
    EXPECT_EQ(progress->text(IdcPrintingCopy), "Copy 1 of 3");
    EXPECT_TRUE(progress->ended());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintListingTest, ClosingTheProgressDialogDoesNotStopThePrint) {
    // Closing the dialog is a different event from pressing its Cancel button, which does stop the
    // job.
    printer.whilePrinting = [&](const platform::PrintRecord&) { ui.close(*progress); };
    EXPECT_TRUE(PrintOnTheChosenPrinter());
    EXPECT_TRUE(printer.jobs.at(0).ended);
}

// The print dialog offers a PDF of the data's own name in the data folder, for new data too.
TEST_F(PrintListingTest, ThePrintDialogOffersAPdfOfTheDatasNameInTheDataFolder) {
    // The folder need not exist: the dialog is cancelled each time and the path is compared as
    // text.
    radio->file.dataDir = "/home/user/radio";
    printer.cancelDialog = true;
    for (const char* title : {"club.kvf", "NONAME.kvf"}) {
        radio->file.fileTitle = title;
        Print();
    }
    // cancelDialog is still set, so the dialog opened from the preview records its suggested file
    // and prints nothing.
    printer.printFromPreview = true;
    DispatchCommand(*radio, program, *window, CmdPrintPreview);  // printed from the preview
    EXPECT_EQ(printer.dialogPdfFiles,
              (std::vector<std::string>{"/home/user/radio/club.pdf", "/home/user/radio/NONAME.pdf",
                                        "/home/user/radio/NONAME.pdf"}));
    radio->file.dataDir.clear();  // no data folder set: the current folder, named in full
    Print();
    EXPECT_EQ(printer.dialogPdfFiles.back(),
              (std::filesystem::current_path() / "NONAME.pdf").string());
}

TEST_F(PrintListingTest, ACancelledPrintDialogPrintsNothing) {
    printer.cancelDialog = true;
    Print();
    // The dialog did open, and the empty list of shown dialogs below means that the progress
    // dialog never appeared.
    EXPECT_EQ(printer.dialogCopies.size(), 1u);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_TRUE(ui.shownDialogs.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintListingTest, EveryFailureOfThePrinterIsReported) {
    // Each row switches on one failure and gives the message and how far the job came: a document
    // begun without a page, no document at all, or a page printed in a document that could not be
    // ended.
    const struct {
        void (*fail)(platform::RecordingSettings&);
        const char* message;
        bool documentStarted;
        std::size_t pages;
    } cases[] = {
        {[](auto& s) { s.failAbortProc = true; }, "Printing Failed (1).", true, 0},
        {[](auto& s) { s.failStartDoc = true; }, "Printing Failed (2).", false, 0},
        {[](auto& s) { s.failEndDoc = true; }, "Printing Failed (3)", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Settings, jobs and messages are all reset, so that a row sees its own failure and the
        // counts below start from nothing.
        printer.settings = {};
        c.fail(printer.settings);
        printer.jobs.clear();
        ui.messages.clear();
        Print();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].caption, "ERROR");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
        EXPECT_EQ(ui.messages[0].owner, nullptr);
        ASSERT_EQ(printer.jobs.size(), 1u);
        // A job whose document never started is still recorded, but without a name.
        EXPECT_EQ(printer.jobs[0].documentName.empty(), !c.documentStarted);
        EXPECT_EQ(printer.jobs[0].pages.size(), c.pages);
        EXPECT_FALSE(printer.jobs[0].ended);
        EXPECT_TRUE(window->isEnabled());
    }
}

// A listing with a line longer than a printed line may be is lost on the way.
TEST_F(PrintListingTest, AListingThatCannotBeBuiltIsOutOfMemory) {
    PrintLineBuilder lines = BeginPrintLines();
    // One character more than kMaxPrintLine. The append fails and the builder remembers it, so the
    // result can be ignored here; the loss comes out when the listing is ended.
    AppendPrintLine(lines, std::string(2497, 'x'));
    // Ending a lost list gives no listing and reports it at once, under the program's title and
    // not the "ERROR" caption of printer failures.
    EXPECT_EQ(EndChannelListing(*radio, lines, false), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Out of memory");
    EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
    EXPECT_EQ(ui.messages[0].owner, nullptr);
}

TEST_F(PrintListingTest, ThePreviewShowsThePagesThatPrintingFromItPrints) {
    ProgramChannels(3, 120);
    // 1500 pixels at 300 dpi are 5 inches, too short for the 122 programmed channels, so the
    // comparison covers page breaks and repeated headings.
    printer.settings.metrics = {300, 300, 1500};
    DispatchCommand(*radio, program, *window, CmdPrintPreview);
    ASSERT_EQ(printer.previews, std::vector<std::string>{"Print Preview - NONAME.kvf"});
    EXPECT_TRUE(printer.dialogCopies.empty());  // closed without printing

    printer.printFromPreview = true;
    DispatchCommand(*radio, program, *window, CmdPrintPreview);
    // The first preview left one job; the second added its own preview and the job printed from
    // it.
    ASSERT_EQ(printer.jobs.size(), 3u);
    const platform::PrintRecord& shown = printer.jobs[1];
    const platform::PrintRecord& printed = printer.jobs[2];
    EXPECT_GT(shown.pages.size(), 1u);
    // Compares positions as well as texts, page by page.
    EXPECT_EQ(shown.pages, printed.pages);
    EXPECT_TRUE(shown.ended);
    EXPECT_TRUE(printed.ended);
    // Of the two previews only the second opened the print dialog, once and with one copy preset.
    EXPECT_EQ(printer.dialogCopies, std::vector<int>{1});
}

}  // namespace
