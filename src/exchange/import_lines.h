#pragma once
// The lines of an import file as "Select Frequency" lists them: every line read, each held as a
// compact entry (a million lines fit in tens of megabytes), with the reason of a line the radio
// cannot hold.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/stored_channel.h"

class ImportLines {
  public:
    // Keeps the entry; one whose refusal is empty is a line the radio can hold.
    void add(const ImportEntry& entry);
    void reserve(std::size_t lines) { lines_.reserve(lines); }
    std::size_t size() const { return lines_.size(); }
    ImportEntry entry(std::size_t line) const;
    bool isImportable(std::size_t line) const { return lines_[line].reason == kNoReason; }
    // The channel number the line names (its Location), 0 for none.
    int namedChannel(std::size_t line) const { return lines_[line].channel; }
    std::size_t importableCount() const { return importable_; }

  private:
    static constexpr std::uint32_t kNoReason = 0xffffffff;
    struct Line {
        std::uint32_t rxFrequency;
        std::uint32_t secondFrequency;
        std::uint32_t reason;  // index into reasons_, or kNoReason
        std::uint16_t encodeTone;
        std::uint16_t decodeTone;
        std::int16_t channel;
        std::uint16_t duplex : 2;
        std::uint16_t toneMode : 2;
        std::uint16_t skip : 1;
        std::uint16_t power : 2;
        std::uint16_t modulation : 2;
        std::uint16_t storeName : 1;
        std::array<char, kImportNameLength + 1> name;
        std::array<char, kImportCommentLength + 1> comment;
    };
    std::vector<Line> lines_;
    // Each distinct reason once: a file of many refused lines repeats a few reasons.
    std::vector<std::string> reasons_;
    std::unordered_map<std::string, std::uint32_t> reasonIndex_;
    std::size_t importable_ = 0;
};
