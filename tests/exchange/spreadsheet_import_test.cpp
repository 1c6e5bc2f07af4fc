// Channel lists saved by a spreadsheet program (LibreOffice Calc 7.4, from the .fods sheets
// beside them): UTF-8 and Windows-1252, commas and semicolons, decimal points and commas. Calc
// writes LF line ends and no byte-order mark on this system; the other forms its Windows
// builds write (CR LF, a BOM) and an old Mac's CR line ends are made from its bytes here.
#include <string>

#include "cli_exchange_fixture.h"

namespace {

std::string SheetFile(const std::string& name) {
    return std::string(KVCLONE_SOURCE_DIR) + "/tests/exchange/spreadsheet/" + name;
}

std::string WithLineEnd(const std::string& text, const std::string& end) {
    std::string out;
    for (const char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

struct Saved {
    const char* name;
    std::string prefix;
    std::string lineEnd;
};
const Saved kForms[] = {{"as saved", "", "\n"},
                        {"with a byte-order mark", "\xEF\xBB\xBF", "\n"},
                        {"with CR LF", "", "\r\n"},
                        {"with CR alone", "", "\r"},
                        {"with a BOM and CR LF", "\xEF\xBB\xBF", "\r\n"}};

class SpreadsheetImportTest : public CliExchangeFixture {
  protected:
    // The sheet's file in one of its saved forms, imported with the header line.
    int ImportSheet(const std::string& sheet, const Saved& form, const std::string& options) {
        const std::string text = ReadFile(SheetFile(sheet));
        WriteFile("sheet.csv", form.prefix + WithLineEnd(text, form.lineEnd));
        return Import("sheet.csv", "--headers " + options);
    }
};

// Every form lists the same three lines, in UTF-8 on the terminal, with the names as stored.
TEST_F(SpreadsheetImportTest, EverySavedFormImportsTheSameChannels) {
    const std::pair<const char*, const char*> sheets[] = {
        {"repeaters-utf8.csv", ""},
        {"repeaters-cp1252-semicolon.csv", "--field-sep \";\""},
        {"repeaters-decimal-comma.csv", "--field-sep \";\""},
    };
    for (const auto& [sheet, options] : sheets)
        for (const Saved& form : kForms) {
            // A byte-order mark says UTF-8; Calc writes none before Windows-1252.
            if (std::string(sheet).find("cp1252") != std::string::npos && !form.prefix.empty())
                continue;
            ASSERT_EQ(ImportSheet(sheet, form, options), 0) << sheet << " " << form.name << errors;
            const std::string where = std::string(sheet) + " " + form.name;
            EXPECT_TRUE(out.starts_with("3\t146.940\t-\t100.0\tCaf\xC3\xA9\t")) << where << "\n"
                                                                                << out;
            EXPECT_NE(out.find("446.500\t-\t88.5\tZ\xC3\xBCrich\tUetliberg\n"), std::string::npos)
                << where << "\n"
                << out;
            EXPECT_NE(out.find("145.500\t \t     \tSIMPLE\tCalling\n"), std::string::npos)
                << where << "\n"
                << out;
        }
}

TEST_F(SpreadsheetImportTest, CharactersLatin1LacksTakeTheirPlainForms) {
    ASSERT_EQ(ImportSheet("repeaters-utf8.csv", kForms[0], ""), 0) << errors;
    EXPECT_NE(out.find("\tL\xC3\xB3"
                       "dz, 'Rynek'\n"),
              std::string::npos)
        << out;
    // Calc itself wrote "?" for what Windows-1252 lacks.
    ASSERT_EQ(ImportSheet("repeaters-cp1252-semicolon.csv", kForms[0], "--field-sep \";\""), 0);
    EXPECT_NE(out.find("\t?\xC3\xB3"
                       "d?, 'Rynek'\n"),
              std::string::npos)
        << out;
}

// The byte-order mark hid the first header name, so the Location column was lost and the scan
// edge's line became an ordinary channel.
TEST_F(SpreadsheetImportTest, ACommonLayoutFileWithAByteOrderMarkKeepsItsLocations) {
    for (const Saved& form : kForms) {
        const std::string text = ReadFile(SheetFile("common-layout.csv"));
        WriteFile("common.csv", form.prefix + WithLineEnd(text, form.lineEnd));
        // Scan edge 1A holds a channel already: the Location line replaces it when told to.
        ASSERT_EQ(Import("common.csv", "--overwrite"), 0) << form.name << errors;
        EXPECT_EQ(Listed(5).substr(0, 11), "5  146.940-") << form.name;
        EXPECT_EQ(Listed(151).substr(0, 11), "1A 144.000 ") << form.name;
    }
}

}  // namespace
