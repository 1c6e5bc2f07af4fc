/*
 * Carries an import from a chosen path to stored channels. The path and separators go into
 * settings_, open loads the file, readColumns offers a column map with a sample, commitColumns
 * fixes the map, and readLines turns the non-blank lines, up to a capacity, into entries. Then
 * plan pairs chosen lines with channels, and store writes that plan into the transfer buffer. The
 * order matters: readLines records the used channels that plan and available work from, and plan
 * fills chosen_ and plan_, two vectors kept in step, which listed and store read.
 */
#include "exchange/import_session.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>
#include <sstream>

#include "exchange/common_layout.h"
#include "exchange/exchange_text.h"
#include "exchange/import_placement.h"
#include "exchange/stored_channel.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/import_run.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/text_encoding.h"

namespace {

using platform::Icon;

char FirstCharacter(const std::string& text) {
    return text.empty() ? '\0' : text[0];
}

// One character, or the word Tab (whatever follows it: the dialog's field holds no more).
char SeparatorOf(const std::string& text) {
    // Only the first three characters are compared, so a longer word that begins with Tab also
    // gives a tab, while "Ta" gives 'T'.
    return platform::equalsIgnoringCase(text.substr(0, 3), kTabSeparatorName)
               ? '\t'
               : FirstCharacter(text);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The first bytes of a file, enough to tell what it holds; empty when it cannot be read.
std::string HeadOf(const std::string& path) {
    constexpr std::size_t kHeadSize = 16384;
    std::vector<std::uint8_t> bytes;
    if (platform::readFile(path, platform::OpenMode::ReadRegular, kHeadSize, bytes)) return {};
    return {bytes.begin(), bytes.end()};
}

// The field separator the first lines use: of tab, semicolon and comma, the first that stands
// outside enclosed text in every line; else the most frequent of them; '\0' when none stands.
char GuessedSeparator(const std::string& head, char textSeparator) {
    // The order is the preference: the earlier candidate wins when several stand in every line,
    // and also when totals are equal.
    static constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
    std::array<int, 3> total{};
    std::array<bool, 3> everyLine = {true, true, true};
    std::istringstream lines(head);
    std::string line;
    // Blank lines do not use up the 20, and would otherwise rule out every candidate, as none
    // stands in them.
    for (int read = 0; read < 20 && std::getline(lines, line);) {
        if (IsBlank(line)) continue;
        ++read;
        for (std::size_t c = 0; c < kCandidates.size(); ++c) {
            int count = 0;
            bool enclosed = false;
            for (const char ch : line) {
                // With a quote as text separator, "Smith, J",146.5 counts one comma, not two. A
                // doubled quote inside enclosed text toggles twice and so changes nothing.
                if (ch == textSeparator) enclosed = !enclosed;
                if (!enclosed && ch == kCandidates[c]) ++count;
            }
            total[c] += count;
            everyLine[c] = everyLine[c] && count > 0;
        }
    }
    // The total is checked as well because everyLine is still true when no line was read.
    for (std::size_t c = 0; c < kCandidates.size(); ++c)
        if (everyLine[c] && total[c] > 0) return kCandidates[c];
    // Reached when some line lacks each candidate, as under a title line: a title followed by five
    // lines of two commas gives a comma total of 10, and the comma is taken. max_element returns
    // the first of equal totals.
    const auto most = std::ranges::max_element(total) - total.begin();
    return total[most] > 0 ? kCandidates[most] : '\0';
}

bool IsUtf16(const std::string& head) {
    const platform::TextEncoding encoding = platform::DetectTextEncoding(head);
    return encoding == platform::TextEncoding::Utf16LittleEndian ||
           encoding == platform::TextEncoding::Utf16BigEndian;
}

// What keeps the file from being imported at all, or nothing.
std::string ContentProblem(const std::string& head, const std::string& fileName) {
    if (IsBlank(head))
        return platform::formatText("%s is empty: there are no lines to import.", {fileName});
    // UTF-16 text holds a zero byte in each ASCII character, so a NUL speaks against a text file
    // only in the other encodings.
    if (head.find('\0') != std::string::npos && !IsUtf16(head))
        return platform::formatText(
            "%s is not a text file. Choose a file of channel lines (*.csv, *.rd, *.tpe or "
            "*.txt).",
            {fileName});
    return "";
}

// Why a line the readers let through is still one the radio cannot hold.
std::string RefusalOf(CRadio& radio, const ImportEntry& entry) {
    // The reader's own reason comes first, being the most exact. Zero is tested before the bands
    // so that a line without a frequency is not reported as out of band.
    if (!entry.refusal.empty()) return entry.refusal;
    if (entry.rxFrequency == 0) return "no frequency";
    if (!radio.IsImportFrequencyValid(static_cast<Khz>(entry.rxFrequency)))
        return "outside the radio's bands";
    return "";
}

// The vector is indexed from 0 and its size is the usable channel count, which the placement
// functions take as the last channel an import may reach.
std::vector<bool> UsedChannels(CRadio& radio, const std::uint8_t* buffer) {
    std::vector<bool> used(static_cast<std::size_t>(UsableChannelCount(radio, buffer)));
    for (std::size_t index = 0; index < used.size(); ++index)
        used[index] = radio.IsChannelUsed(buffer, static_cast<int>(index)) != 0;
    return used;
}

}  // namespace

void AssignImportColumn(ImportFieldMap& map, int definition, int column) {
    // A column serves one definition at a time, so its former holder goes back to 0, unassigned.
    // Clearing comes before setting: when the former holder is this same definition, the other
    // order would wipe the new assignment.
    if (const int other = DefinitionOfColumn(map, column); other >= 0) map[other] = 0;
    map[definition] = column;
}

void ImportSession::choose(const std::string& path, const std::string& name) {
    settings_.path = path;
    settings_.fileName = name;
}

ExchangeNotice ImportSession::takePath(const std::string& typed) {
    if (IsBlank(typed)) return {"No file selected", "Import Error", Icon::Exclamation};
    // An unchanged path keeps the name it was chosen with. A new relative one is taken from the
    // data folder when there is one: "list.csv" with "/data" becomes "/data/list.csv", shown as
    // "list.csv".
    if (typed != settings_.path) {
        std::filesystem::path path(typed);
        if (path.is_relative() && !radio_.file.dataDir.empty())
            path = std::filesystem::path(radio_.file.dataDir) / path;
        choose(path.string(), path.filename().string());
    }
    // A missing file, a folder or a pipe is not looked into here; open gives the reason if it
    // cannot be read.
    if (platform::fileSystem().status(settings_.path).kind != platform::FileKind::Regular)
        return {};
    // Title and icon are set even when there is no problem, so only the text tells whether there
    // is something to show.
    return {ContentProblem(HeadOf(settings_.path), settings_.fileName), "Import Error",
            Icon::Exclamation};
}

char ImportSession::guessedSeparator(const std::string& textSeparator) const {
    return GuessedSeparator(HeadOf(settings_.path), FirstCharacter(textSeparator));
}

void ImportSession::takeSeparators(const std::string& fieldSeparator,
                                   const std::string& textSeparator, bool firstLineHeaders,
                                   bool fieldSeparatorTyped) {
    // A separator the user typed is never overruled by a guess. Without a guess '\0' remains, and
    // the field's own text decides.
    const char guessed = fieldSeparatorTyped ? '\0' : guessedSeparator(textSeparator);
    settings_.fieldSeparator = guessed != '\0' ? guessed : SeparatorOf(fieldSeparator);
    settings_.textSeparator = FirstCharacter(textSeparator);
    settings_.firstLineHeaders = firstLineHeaders;
}

ExchangeNotice ImportSession::open() {
    if (const std::string problem = settings_.file.open(settings_.path, settings_.readsPipes);
        !problem.empty())
        return {platform::formatText("Error opening file: %s\n%s", {settings_.fileName, problem}),
                "File error", Icon::None};
    // Whatever position this leaves the file at, readColumns and readLines rewind before they
    // read.
    RecogniseCommonLayout(settings_);
    return {};
}

// With headers the first line gives the map and the second the sample; without them the map stays
// as constructed and the first line is the sample. A file of only a header line has an empty
// sample and no notice.
ImportColumns ImportSession::readColumns() {
    ImportColumns columns;
    settings_.file.rewind();
    std::string_view line;
    if (settings_.firstLineHeaders) {
        if (settings_.file.readLine(line))
            AssignColumnsFromHeader(line, settings_.separators(), columns.map);
        else
            columns.notice = {"Error reading file", "File Read Error", Icon::None};
    }
    // A file of one column (a plain list of frequencies) has that column too.
    if (settings_.file.readLine(line)) {
        ImportLineCursor cursor(line, settings_.separators());
        for (std::string_view field; NextImportField(cursor, field);)
            columns.sample.emplace_back(field);
    }
    return columns;
}

ExchangeNotice ImportSession::commitColumns(const ImportFieldMap& map) {
    // Column 0 means unassigned. A refused map leaves the one in settings_ as it was.
    if (map[DefRcvFreq] == 0)
        return {
            "No column is assigned to Rcv Freq, so no line has a frequency.\nSelect the column "
            "that holds the receive frequency, then press Rcv Freq.",
            "Import Error", Icon::Exclamation};
    settings_.fieldMap = map;
    return {};
}

ExchangeNotice ImportSession::readLines(std::size_t capacity) {
    capacity_ = capacity;
    // Taken once here, so plan and available can run again for each change of selection or start
    // without asking the radio about every channel. Both need this to have run.
    usedChannels_ = UsedChannels(radio_, radio_.data.TransferBuffer);
    settings_.file.rewind();
    std::string_view line;
    if (settings_.firstLineHeaders && !settings_.file.readLine(line))
        return {platform::formatText("Error reading file: %s", {settings_.fileName}), "File error",
                Icon::None};
    try {
        // The line count includes the header and blank lines, so it is an upper bound on the
        // entries. The reservation stands inside the try because it is the largest single request
        // for memory here.
        lines_.reserve(std::min(settings_.file.countLines(), capacity));
        while (settings_.file.readLine(line)) {
            // A blank line (a spreadsheet's empty row, the end of a file) holds no channel.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // Reading goes on past the capacity only to count: with room for 100 and 103 lines
            // that are not blank, 100 are listed and unlisted_ ends at 3.
            if (lines_.size() >= capacity) {
                ++unlisted_;
                continue;
            }
            ImportEntry entry = ReadImportLine(radio_, line, settings_);
            // Refused lines are added too, so the list can show them with their reason; the empty
            // refusal is what makes a line importable.
            entry.refusal = RefusalOf(radio_, entry);
            lines_.add(entry);
        }
    } catch (const std::bad_alloc&) {
        return {"Out of Memory", "ERROR", Icon::None};
    }
    // Every line is held in the list now; the file's text is not needed any more.
    settings_.file.close();
    return {};
}

ExchangeNotice ImportSession::unlistedNotice() const {
    if (unlisted_ == 0) return {};
    return {platform::formatText("The file has more lines than the list holds: the first %s "
                                 "are listed, and the %s after them are not imported.",
                                 {std::to_string(capacity_), Plural(unlisted_, "line", "lines")}),
            "Import", Icon::Exclamation};
}

ImportListedLine ImportSession::listed(std::size_t line) const {
    const ImportEntry entry = lines_.entry(line);
    ImportListedLine listed{"", ImportListLine(entry), MegahertzText(entry.rxFrequency),
                            entry.refusal};
    const auto chosen = std::ranges::lower_bound(chosen_, static_cast<int>(line));
    if (chosen != chosen_.end() && *chosen == static_cast<int>(line)) {
        const int index = plan_[static_cast<std::size_t>(chosen - chosen_.begin())];
        listed.channel =
            index == kNoChannel ? "-" : radio_.ChannelLabel(radio_.data.TransferBuffer, index);
    }
    return listed;
}

int ImportSession::proposedStart() const {
    int length = 0;
    // The 1-based start of the longest free run, scan edges left out, or 1 when nothing is free.
    // The length is not needed here.
    return radio_.FindFreeBlock(radio_.data.RadioBuffer, length);
}

void ImportSession::plan(const std::vector<int>& lines, std::int64_t start, bool overwrite) {
    start_ = start;
    overwrite_ = overwrite;
    chosen_.clear();
    std::vector<int> named;
    for (const int line : lines) {
        // Skipping a refused line before both push_backs keeps chosen_ and named, and so plan_, in
        // step.
        if (!lines_.isImportable(static_cast<std::size_t>(line))) continue;
        chosen_.push_back(line);
        named.push_back(lines_.namedChannel(static_cast<std::size_t>(line)));
    }
    // The start is 1-based, the planned channels are indexes from 0. If only channels 2 and 3 of
    // four are free, start 2 and lines naming 0 and 3 give {1, 2}: the named channel is taken
    // first, then the other line gets what is left.
    plan_ = PlanImportChannels(named, start, usedChannels_, overwrite);
}

int ImportSession::available() const {
    // Counts from the start given to the last plan, whatever lines are chosen: with 400 usable
    // channels, start 391 and overwrite, it is 10.
    return ImportCapacity(usedChannels_, start_, overwrite_);
}

ImportStoring ImportSession::store() {
    if (start_ < 1)
        return {ImportOutcome::StartBelowOne,
                {"Starting channel cannot be less than one.", "Import Error", Icon::Exclamation}};
    if (chosen_.empty())
        return {ImportOutcome::NothingChosen,
                {"No lines were selected, so nothing was imported.", "Import", Icon::Information}};
    // One line without a channel stops the whole import. All the checks come before the first
    // write, so a refused import leaves the buffer untouched.
    if (std::ranges::count(plan_, kNoChannel) > 0)
        return {ImportOutcome::DoesNotFit,
                {overwrite_ ? "Too many frequencies are selected.\nDeselect some of the "
                              "frequencies so that\nSelected is less that Available - Start."
                            : "Cannot fit selected memories.\nUse lower start channel, and/or "
                              "select overwrite.",
                 "Import Error", Icon::Exclamation}};
    std::vector<int> stored;
    for (std::size_t i = 0; i < chosen_.size(); ++i) {
        // Each line goes to the channel planned for it: a run of its own.
        ImportRun run;
        // A line refused at this point writes nothing and is left out of stored, so the summary
        // counts it as not imported.
        if (radio_.StoreImportedChannel(lines_.entry(static_cast<std::size_t>(chosen_[i])),
                                        plan_[i], run))
            stored.push_back(plan_[i]);
    }
    radio_.BuildChannelSummary(radio_.data.TransferBuffer);
    radio_.file.modified = true;
    return {ImportOutcome::Stored, {summary(stored), "Import", Icon::Information}};
}

// "Stored 3 channels: 11-12, 1A." and what was not imported.
std::string ImportSession::summary(std::vector<int> stored) const {
    // Lines that name their channel can be stored out of order, and the runs below are found only
    // among sorted neighbours. The plan gives no channel twice, so there are no duplicates to
    // allow for.
    std::sort(stored.begin(), stored.end());
    const auto label = [this](int index) {
        return radio_.ChannelLabel(radio_.data.TransferBuffer, index);
    };
    std::string channels;
    for (std::size_t i = 0; i < stored.size();) {
        // Indexes {10, 11, 15} give two parts: the labels of 10 and 11 joined by a dash, then the
        // label of 15 alone.
        std::size_t j = i;
        while (j + 1 < stored.size() && stored[j + 1] == stored[j] + 1) ++j;
        if (!channels.empty()) channels += ", ";
        channels += label(stored[i]);
        if (j > i) channels += "-" + label(stored[j]);
        i = j + 1;
    }
    std::string text = "Stored " + Plural(stored.size(), "channel", "channels");
    text += stored.empty() ? "." : ": " + channels + ".";
    // Lines refused on reading plus chosen lines that storing refused: 10 lines with 8 importable,
    // 5 chosen and 4 stored make 2 + 1 = 3. Importable lines left unchosen are not counted.
    const std::size_t refused =
        lines_.size() - lines_.importableCount() + (chosen_.size() - stored.size());
    if (refused > 0)
        text += "\nNot imported: " + Plural(refused, "line", "lines") + " the radio cannot hold.";
    if (unlisted_ > 0)
        text +=
            "\nNot imported: " + Plural(unlisted_, "line", "lines") + " past what the list holds.";
    return text;
}

// A line the radio cannot hold shows why in place of its comment.
std::string ImportListLine(const ImportEntry& entry) {
    // The order must follow the duplex codes, which index it; the mask below keeps the index
    // within the four marks.
    static const char kDuplexMarks[] = {' ', '-', '+', kPlusMinusSign};
    const std::string comment =
        entry.refusal.empty() ? entry.comment : "not imported: " + entry.refusal;
    // Tones are in tenths of a hertz. None, or one from 999.9 Hz up, shows as blanks.
    const std::string tone =
        entry.encodeTone == 0 || entry.encodeTone >= 9999 ? "     " : HertzText(entry.encodeTone);
    return MegahertzText(entry.rxFrequency) + "\t" + kDuplexMarks[entry.duplex & 3] + "\t" + tone +
           "\t" + entry.name + "\t" + comment;
}
