#pragma once
// What the import and the merge keep from one run to the next, for as long as the program runs:
// the import's settings and the merge dialog's options. The program owns one and hands it to the
// Import and Merge commands.
#include "exchange/import_fields.h"
#include "exchange/merge_source.h"

struct ExchangeState {
    ImportSettings import;
    MergeOptions merge;
};
