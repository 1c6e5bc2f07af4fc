#pragma once
// One import of a delimited text file into TransferBuffer, step by step and as values: the file
// and how its lines are split, which column carries which channel field, every line read with
// the reason of each the radio cannot hold, where the chosen lines go, their storing and the
// summary. The three import dialogs show these steps; the console runs them from its options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchange_notice.h"
#include "exchange/import_lines.h"
#include "exchange/import_settings.h"
#include "model/import_fields.h"
#include "radio/radio.h"

// The field separator's name for a tab, which a one-line field cannot take as typed.
inline constexpr const char* kTabSeparatorName = "Tab";

// The most lines the import lists; the lines after them are counted, not listed.
inline constexpr std::size_t kImportListCapacity = 2'000'000;

// The columns as the first lines of the file show them.
struct ImportColumns {
    ImportFieldMap map{};             // the columns the header line names; none without one
    std::vector<std::string> sample;  // the fields of the first line after the header
    ExchangeNotice notice;            // the header line could not be read
};

// Ties a column to a definition; a definition that had the column gives it up.
void AssignImportColumn(ImportFieldMap& map, int definition, int column);

// A line of the file as the list shows it.
struct ImportListedLine {
    // The label of the channel planned for the line: "-" when it does not fit, "" when the line
    // is not chosen.
    std::string channel;
    // Receive MHz, duplex mark, tone, name and comment, separated by tabs; a line the radio
    // cannot hold says why in place of its comment.
    std::string text;
    std::string frequency;  // receive MHz, as the text has it
    std::string refusal;    // why the radio cannot hold the line; "" when it can

    std::string shown() const { return channel + "\t" + text; }
};

// What storing the chosen lines came to.
enum class ImportOutcome { Stored, StartBelowOne, NothingChosen, DoesNotFit };
struct ImportStoring {
    ImportOutcome outcome;
    ExchangeNotice notice;  // the summary of what was stored, or why nothing was
};

class ImportSession {
  public:
    // The settings carry the file and how it is read from one step to the next.
    ImportSession(CRadio& radio, ImportSettings& settings) : radio_(radio), settings_(settings) {}
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    CRadio& radio() const { return radio_; }
    // The file's name without its directory, for titles and messages.
    const std::string& fileName() const { return settings_.fileName; }

    // --- the file ---
    // The file chosen in a file dialog, by its path and its name; "" for none.
    void choose(const std::string& path, const std::string& name);
    // The path given for the import: the one chosen, or another typed (a bare name is taken from
    // the data folder). A notice when it names nothing to import: no path, an empty file, a file
    // that is no text. A file that cannot be read is told when it is opened.
    ExchangeNotice takePath(const std::string& typed);
    // The field separator the first lines of the file use, with the text separator given (its
    // first character); '\0' when none stands out.
    char guessedSeparator(const std::string& textSeparator) const;
    // How the lines are split: the field separator as one character or the word Tab, the text
    // separator as its first character, and whether the first line names the columns. Unless
    // the field separator was typed by the user, the one the file's first lines use replaces it.
    void takeSeparators(const std::string& fieldSeparator, const std::string& textSeparator,
                        bool firstLineHeaders, bool fieldSeparatorTyped);
    // Opens the file and looks whether the common channel-list layout names its columns. A
    // notice when the file cannot be read.
    ExchangeNotice open();
    bool namesColumns() const { return settings_.layout == ImportLayout::Common; }

    // --- the columns, for a file in the program's own columns ---
    ImportColumns readColumns();
    // Takes the map the lines are read by. A notice, and the map is not taken, when no column
    // carries the receive frequency.
    ExchangeNotice commitColumns(const ImportFieldMap& map);

    // --- the lines ---
    // Reads every line after the header, blank lines passed over, up to capacity of them; those
    // after are counted. The channels that hold data are taken from TransferBuffer now. A notice
    // when the header line cannot be read or the memory runs out.
    ExchangeNotice readLines(std::size_t capacity = kImportListCapacity);
    // The lines past what the list holds, told once; none when all are listed.
    ExchangeNotice unlistedNotice() const;
    std::size_t lineCount() const { return lines_.size(); }
    bool isImportable(std::size_t line) const { return lines_.isImportable(line); }
    ImportListedLine listed(std::size_t line) const;

    // --- the plan and the storing ---
    // The first channel of the longest empty run of the data, the start proposed.
    int proposedStart() const;
    // Chooses lines (ascending; those the radio cannot hold are passed over) to go from the
    // 1-based channel start on, into empty channels only unless overwrite, and plans the channel
    // of each.
    void plan(const std::vector<int>& lines, std::int64_t start, bool overwrite);
    std::size_t chosenCount() const { return chosen_.size(); }
    // The channels the plan may fill from its start.
    int available() const;
    // Stores the chosen lines into the channels planned for them, unless the start is below one,
    // no line is chosen or a chosen line does not fit.
    ImportStoring store();

  private:
    std::string summary(std::vector<int> stored) const;

    CRadio& radio_;
    ImportSettings& settings_;
    ImportLines lines_;               // every line read, the header line excepted
    std::size_t capacity_ = 0;        // the most lines listed
    std::size_t unlisted_ = 0;        // lines past what the list holds
    std::vector<bool> usedChannels_;  // the channels that held data when the lines were read
    std::int64_t start_ = 0;
    bool overwrite_ = false;
    std::vector<int> chosen_;  // the chosen lines the radio can hold, ascending
    std::vector<int> plan_;    // the channel index each chosen line goes to, or kNoChannel
};
