#pragma once
// The other radio file of a merge, held whole while the merge runs, and the choices of the
// merge dialog, kept for the rest of the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/radio_file_header.h"
#include "radio/radio.h"

struct MergeOptions {
    std::string key;       // the comment key, at most kMergeKeyLength characters
    std::string upperKey;  // the key in capitals, for comparing without regard to case
    bool useKey = false;
    bool hamOnly = false;
    bool overwrite = false;
    int start = 1;     // first channel of the current dialog
    int selected = 0;  // the count the open dialog shows
};

inline constexpr std::size_t kMergeKeyLength = 30;
inline constexpr std::size_t kCommentSearchLength = 80;    // of a comment, searched for the key
inline constexpr std::uint32_t kMergeSourceLimit = 65536;  // a source is smaller than this

MergeOptions& mergeOptions();
// Sets the key and its capitals from what the dialog's field holds.
void SetMergeKey(const std::string& text);

// The loaded source: its bytes (header included) and its header.
struct MergeSourceFile {
    std::vector<std::uint8_t> bytes;
    RadioFileHeader header;
};

// The source of the running merge, or nullptr.
MergeSourceFile* mergeSource();
void ReleaseMergeSource();

// Checks what was read of a file (its first bytes, up to kMergeSourceLimit) and takes it as the
// source when it is one. Returns "" then, else the message that refuses it; path goes into the
// messages that name the file.
std::string AdoptMergeSource(const std::uint8_t* bytes, std::size_t count, const std::string& path);

// Whether a source channel is available and passes the dialog's filters (ham bands, key).
bool PassesMergeFilters(CRadio& radio, int sourceChannel);
// Why the radio cannot hold a source channel as the merge would store it (the rules of an
// imported channel, and for this model's records the checks before a write); "" when it can.
// A candidate passes the filters and has no reason.
std::string MergeRefusal(CRadio& radio, int sourceChannel);

// A source of this model and layout, whose channel records can be copied as they are.
bool IsSameModelSource(const RadioFileHeader& header);
