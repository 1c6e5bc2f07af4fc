#pragma once
// The other radio file of a merge, held whole while the merge runs, and the choices of the
// merge dialog, which the program keeps from one merge to the next.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_notice.h"
#include "model/radio_file_header.h"
#include "radio/radio.h"

struct MergeOptions {
    std::string key;       // the comment key, at most kMergeKeyLength characters
    std::string upperKey;  // the key in capitals, for comparing without regard to case
    bool useKey = false;
    bool hamOnly = false;
    bool overwrite = false;
    int start = 1;  // first channel of the current dialog
};

inline constexpr std::size_t kMergeKeyLength = 30;
inline constexpr std::size_t kCommentSearchLength = 80;    // of a comment, searched for the key
inline constexpr std::uint32_t kMergeSourceLimit = 65536;  // a source is smaller than this

// Sets the key and its capitals from what the dialog's field holds.
void SetMergeKey(MergeOptions& options, const std::string& text);

// The loaded source: its bytes (header included) and its header.
struct MergeSourceFile {
    std::vector<std::uint8_t> bytes;
    RadioFileHeader header;
};

// A channel of the source that passes the filters, and why the radio cannot hold it.
struct MergeCandidate {
    int sourceChannel = 0;
    std::string refusal;  // "" when the radio can hold it

    // "Channel 2: " and the refusal, as the dialog lists the channels not merged.
    std::string refusedLine() const;
};

// What the source offers under the filters of the options.
struct MergeSummary {
    std::string radioType;                // the source's model
    int available = 0;                    // its programmed channels on the radio's bands
    int selected = 0;                     // the candidates the radio can hold: those a merge places
    std::vector<MergeCandidate> refused;  // the candidates it cannot hold
};

// What a merge came to; a refused one changes nothing.
enum class MergeOutcome { Merged, IllegalStart, NothingSelected, CannotFit };
struct MergeApplied {
    MergeOutcome outcome;
    ExchangeNotice notice;  // why it was refused, with the program's title; none when merged
};

// One merge, from the choice of its source to its end: the program's options, which the merge
// changes and keeps, and the source, which goes with the run.
struct MergeRun {
    MergeRun(CRadio& radio, MergeOptions& kept) : radio(radio), options(kept) {}

    // Reads the file as the run's source: "" when it is one, else the message that refuses it.
    std::string load(const std::string& path);
    // The source's channels that pass the filters, in their order.
    std::vector<MergeCandidate> candidates() const;
    MergeSummary summary() const;
    // The first channel of the longest empty run of RadioBuffer, the start proposed.
    int proposedStart() const;
    // Merges the candidates the radio can hold into RadioBuffer, from the 1-based channel start
    // on, into empty channels only unless overwrite; refused when the start is off the channels,
    // nothing is selected or the candidates do not fit.
    MergeApplied apply(int start, bool overwrite);

    CRadio& radio;
    MergeOptions& options;
    std::unique_ptr<MergeSourceFile> source;  // none until one is loaded
};

// The channel number typed into a field: digits, perhaps with blanks around them; 0 for
// anything else.
int MergeChannelNumber(const std::string& text);

// Checks what was read of a file (its first bytes, up to kMergeSourceLimit) and takes it as the
// run's source when it is one. Returns "" then, else the message that refuses it and the run
// has no source; path goes into the messages that name the file.
std::string AdoptMergeSource(MergeRun& run, const std::uint8_t* bytes, std::size_t count,
                             const std::string& path);

// Whether a source channel is available and passes the dialog's filters (ham bands, key).
bool PassesMergeFilters(CRadio& radio, const MergeRun& run, int sourceChannel);
// Why the radio cannot hold a source channel as the merge would store it (the rules of an
// imported channel, and for this model's records the checks before a write); "" when it can.
// A candidate passes the filters and has no reason.
std::string MergeRefusal(CRadio& radio, const MergeRun& run, int sourceChannel);

// A source of this model and layout, whose channel records can be copied as they are.
bool IsSameModelSource(const RadioFileHeader& header);
