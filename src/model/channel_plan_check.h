#pragma once
// The channel-plan check: the programmed channels held against the band plan of the user's
// region and against each other, with a finding in plain words for each rule a channel breaks.
#include <cstdint>
#include <string>
#include <vector>

#include "model/band_plan.h"
#include "radio/radio.h"

// A problem is wrong on the air and is offered before a write; a note is worth a look.
enum class Severity { Problem, Note };

struct PlanFinding {
    int index = 0;      // the channel's index
    std::string place;  // "Channel 12"
    std::string rule;   // the rule's short name: "shift-direction"
    Severity severity = Severity::Note;
    std::string message;  // what is wrong
    std::string advice;   // what to do
};

// The findings, channel by channel in index order, each channel's in the rules' order.
std::vector<PlanFinding> CheckChannelPlan(CRadio& radio, const std::uint8_t* block,
                                          const RegionPlan& plan);

const char* SeverityText(Severity severity);  // "problem", "note"

// "Channel 12: problem: ... . ..." as the check lists it.
std::string FindingLine(const PlanFinding& finding);

// The lines of the findings of severity problem, for the check before a write.
std::vector<std::string> PlanProblemLines(CRadio& radio, const std::uint8_t* block,
                                          const RegionPlan& plan);
