#pragma once
// What the import and the merge work with, for as long as the program runs: the import's
// settings for the file being imported (each import starts them afresh) and the merge dialog's
// options, kept from one merge to the next. The program owns one and hands it to the Import and
// Merge commands.
#include "exchange/import_settings.h"
#include "exchange/merge_source.h"

struct ExchangeState {
    ImportSettings import;
    MergeOptions merge;
};
