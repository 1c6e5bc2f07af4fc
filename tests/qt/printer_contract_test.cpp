// The recording printer of the tests and the real one (a PDF file on Qt) take the same table
// of calls: the same answers, and the same pages reach the paper, or none.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/qt_paged_job.h"
#include "platform/qt/qt_printer.h"
#include "platform/stand_ins/recording_printer.h"
#include "qt_env.h"
#include "support/command_output.h"

namespace {

using namespace platform;
using Pages = std::vector<std::vector<std::string>>;

// Plays scripted print calls on three printers, the recording one, the PDF job and a QPrinter set
// to write a PDF, and expects the same answers and the same pages from each. Play turns a case
// into calls on a PrintJob and collects the results; the Delivered overloads then bring a print
// record or a PDF file into one form, lists of text lines by page, to compare with the table. A
// job must be destroyed before its output is read, because a document that was never ended counts
// only once its job is gone. Two further tests measure paper size, margins and letter widths in
// the PDFs.
enum class Op { StartDoc, StartPage, Text, EndPage, EndDoc };
struct Call {
    Op op;
    const char* text = "";
};

struct ContractCase {
    const char* name;
    std::vector<Call> calls;
    int abortAtCall;            // the abort procedure's call that answers false; 0: none
    std::vector<bool> results;  // of every call but Text
    Pages delivered;            // what reaches the paper
};

// In the cancelled cases each call after the cancellation answers false and nothing is delivered,
// not even a page already written to. With abortAtCall 2, the second question must have been asked
// by the time EndPage answers. A refused second StartDoc or EndDoc, by contrast, leaves the
// running or finished document intact.
const std::vector<ContractCase> kCases = {
    {"two pages",
     {{Op::StartDoc},
      {Op::StartPage},
      {Op::Text, "alpha"},
      {Op::Text, "beta"},
      {Op::EndPage},
      {Op::StartPage},
      {Op::Text, "gamma"},
      {Op::EndPage},
      {Op::EndDoc}},
     0,
     {true, true, true, true, true, true},
     {{"alpha", "beta"}, {"gamma"}}},
    {"cancelled at the second line",
     {{Op::StartDoc},
      {Op::StartPage},
      {Op::Text, "alpha"},
      {Op::Text, "beta"},
      {Op::EndPage},
      {Op::StartPage},
      {Op::EndDoc}},
     2,
     {true, true, false, false, false},
     {}},
    {"cancelled at a page end",
     {{Op::StartDoc}, {Op::StartPage}, {Op::Text, "alpha"}, {Op::EndPage}, {Op::EndDoc}},
     2,
     {true, true, false, false},
     {}},
    {"never ended",
     {{Op::StartDoc}, {Op::StartPage}, {Op::Text, "alpha"}, {Op::EndPage}},
     0,
     {true, true, true},
     {}},
    {"nothing before the document",
     {{Op::StartPage},
      {Op::Text, "lost"},
      {Op::EndPage},
      {Op::EndDoc},
      {Op::StartDoc},
      {Op::StartPage},
      {Op::Text, "kept"},
      {Op::EndPage},
      {Op::EndDoc}},
     0,
     {false, false, false, true, true, true, true},
     {{"kept"}}},
    {"no second document",
     {{Op::StartDoc},
      {Op::StartDoc},
      {Op::StartPage},
      {Op::Text, "one"},
      {Op::EndPage},
      {Op::EndDoc},
      {Op::EndDoc}},
     0,
     {true, false, true, true, true, false},
     {{"one"}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ContractCase& c, std::ostream* os) {
    *os << c.name;
}

// Plays the calls; returns the result of each call but Text. Lines go an inch apart.
std::vector<bool> Play(PrintJob& job, const ContractCase& c) {
    // Counts the questions from 1, so an abortAtCall of 0 never matches. Only the one matching
    // question gets false: with 2 the answers run true, false, true. The job therefore has to
    // remember a cancellation by itself. The procedure refers to this local, so the job must not
    // ask again after Play returns.
    int abortCalls = 0;
    EXPECT_TRUE(job.setAbortProc([&] { return ++abortCalls != c.abortAtCall; }));
    const PageMetrics m = job.pageMetrics();
    std::vector<bool> results;
    int line = 0;
    for (const Call& call : c.calls) {
        switch (call.op) {
            case Op::StartDoc:
                results.push_back(job.startDoc("contract", "KV-640 Programmer"));
                break;
            case Op::StartPage:
                results.push_back(job.startPage());
                line = 0;
                break;
            case Op::Text:
                // Starts half an inch down and steps by a full inch: at 600 dots per inch the
                // lines lie at 300, 900 and 1500. The wide gap keeps them separate lines in the
                // text pdftotext extracts.
                job.textOut(m.dpiX / 2, m.dpiY / 2 + m.dpiY * line++, call.text);
                break;
            case Op::EndPage:
                results.push_back(job.endPage());
                break;
            case Op::EndDoc:
                results.push_back(job.endDoc());
                break;
        }
    }
    return results;
}

Pages Delivered(const PrintRecord& record) {
    Pages pages;
    // A document that was not ended, or was thrown away, counts as no paper at all, whatever pages
    // were recorded.
    if (!record.ended || record.discarded) return pages;
    for (const auto& page : record.pages) {
        auto& lines = pages.emplace_back();
        for (const auto& t : page) lines.push_back(t.text);
    }
    return pages;
}

// The words of each page of a PDF file, one line of text a line; none when there is no file.
Pages Delivered(const std::string& pdf) {
    Pages pages;
    if (!std::filesystem::exists(pdf)) return pages;
    std::istringstream text(CommandOutput("pdftotext -layout '" + pdf + "' -"));
    pages.emplace_back();
    for (std::string line; std::getline(text, line);) {
        // pdftotext ends each page with a form feed, which getline leaves at the front of the next
        // line. Output of "alpha", "beta", "\fgamma", "\f" gives {alpha, beta}, {gamma} and an
        // empty page, which is dropped below. The loop handles several feeds in a row, so blank
        // pages in between are kept.
        while (!line.empty() && line.front() == '\f') {
            pages.emplace_back();
            line.erase(0, 1);
        }
        // The layout option turns the left margin into leading spaces; these are cut off and blank
        // lines are skipped.
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos) pages.back().push_back(line.substr(first));
    }
    if (pages.back().empty()) pages.pop_back();  // after the last page's form feed
    return pages;
}

// A printer as the print dialog leaves it when the user prints to a file.
std::unique_ptr<QPrinter> DesktopPdfPrinter(const std::string& pdf) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    return printer;
}

class PrinterContract : public ::testing::TestWithParam<ContractCase> {
  protected:
    // Brings up the application that the PDFs are painted in.
    PrinterContract() { TestHost(); }
    std::string pdf = std::string(TestTempDir()) + "/contract.pdf";
};

TEST_P(PrinterContract, BothPrintersAnswerAndDeliverAlike) {
    const ContractCase& c = GetParam();
    RecordingPrinting recording;
    std::vector<bool> recorded;
    {
        PrintChoice choice;
        auto job = recording.choosePrinter(nullptr, 1, pdf, choice);
        recorded = Play(*job, c);
    }
    EXPECT_EQ(recorded, c.results) << "recording";
    EXPECT_EQ(Delivered(recording.jobs.at(0)), c.delivered) << "recording";

    // Both PDF runs write to this one path, so a file left from an earlier run would pass for
    // output of a cancelled job.
    std::filesystem::remove(pdf);
    std::vector<bool> real;
    {
        auto job = qt::createPdfPrintJob(pdf, 1);
        real = Play(*job, c);
    }
    EXPECT_EQ(real, c.results) << "PDF";
    EXPECT_EQ(Delivered(pdf), c.delivered) << "PDF";

    std::filesystem::remove(pdf);
    std::vector<bool> desktop;
    {
        auto job = qt::createPrinterJob(DesktopPdfPrinter(pdf));
        desktop = Play(*job, c);
    }
    EXPECT_EQ(desktop, c.results) << "desktop PDF";
    EXPECT_EQ(Delivered(pdf), c.delivered) << "desktop PDF";
}

// The console's PDF and the one the desktop's print dialog writes are the same pages on the
// same paper.
TEST(PrinterContractPdf, TheConsoleAndTheDesktopPrintTheSamePaper) {
    TestHost();
    const std::string folder = TestTempDir();
    // Takes the job by value, so it is destroyed, and its file finished, before pdfinfo and
    // pdftotext read it. The lambda returns nothing, as the ASSERT macros require.
    const auto print = [](std::unique_ptr<PrintJob> job) {
        ASSERT_TRUE(job->startDoc("paper", "KV-640 Programmer") && job->startPage());
        job->textOut(job->pageMetrics().dpiX, job->pageMetrics().dpiY, "alpha");
        ASSERT_TRUE(job->endPage() && job->endDoc());
    };
    print(qt::createPdfPrintJob(folder + "/console.pdf", 1));
    print(qt::createPrinterJob(DesktopPdfPrinter(folder + "/desktop.pdf")));
    const auto paper = [](const std::string& pdf) {
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        const auto from = info.find("Page size:");
        // Without a "Page size:" line the position is npos and substr throws, which fails the test
        // instead of comparing two empty texts.
        return info.substr(from, info.find('\n', from) - from);
    };
    EXPECT_EQ(paper(folder + "/console.pdf"), paper(folder + "/desktop.pdf"));
    // Compares the word boxes, coordinates included, so a shift or a different font size shows
    // even when the text agrees.
    EXPECT_EQ(CommandOutput("pdftotext -bbox '" + folder + "/console.pdf' - | grep word"),
              CommandOutput("pdftotext -bbox '" + folder + "/desktop.pdf' - | grep word"));
}

INSTANTIATE_TEST_SUITE_P(Calls, PrinterContract, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest allows only letters, digits and underscores here: "two pages" becomes
    // "two_pages". Case names must still differ after this replacement.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(PrinterContractPdf, TextStartsHalfAnInchInAndItsFontIsFixedPitch) {
    TestHost();
    const std::string pdf = std::string(TestTempDir()) + "/margins.pdf";
    {
        auto job = qt::createPdfPrintJob(pdf, 1);
        const PageMetrics m = job->pageMetrics();
        EXPECT_GT(m.pageHeight, 2 * m.dpiY);
        ASSERT_TRUE(job->textMetrics());
        ASSERT_TRUE(job->startDoc("margins", "KV-640 Programmer") && job->startPage());
        job->textOut(m.dpiX / 2, m.dpiY / 2, "iiii");
        job->textOut(m.dpiX / 2, m.dpiY / 2 + job->textMetrics()->height, "WWWW");
        ASSERT_TRUE(job->endPage() && job->endDoc());
    }
    // pdftotext's boxes are in points from the sheet's top-left corner.
    const std::string boxes = CommandOutput("pdftotext -bbox '" + pdf + "' -");
    // Returns both edges, xMin first. It finds the word between its tags, steps back to the
    // opening "<word" and reads the numbers from there; 6 is the length of xMin=" and stod stops
    // at the closing quote.
    const auto xMaxOf = [&](const std::string& word) {
        const auto at = boxes.rfind("<word", boxes.find(">" + word + "<"));
        const auto x = boxes.find("xMin=\"", at);
        const double xMin = std::stod(boxes.substr(x + 6));
        const auto xm = boxes.find("xMax=\"", at);
        return std::pair{xMin, std::stod(boxes.substr(xm + 6))};
    };
    const auto [iMin, iMax] = xMaxOf("iiii");
    const auto [wMin, wMax] = xMaxOf("WWWW");
    // Half an inch is 36 points at 72 to the inch, so textOut must measure from the edge of the
    // sheet, not from the printable area.
    EXPECT_NEAR(iMin, 36.0, 0.5);
    EXPECT_NEAR(wMin, 36.0, 0.5);
    EXPECT_NEAR(iMax - iMin, wMax - wMin, 0.5);  // narrow and wide letters take the same room
}

}  // namespace
