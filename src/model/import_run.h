#pragma once
// One run of StoreImportedChannel calls, made by whoever stores a list of entries: the first
// entry goes to the channel asked for, each later one after the channel the one before took.
struct ImportRun {
    bool importFirstPending = true;
    int importNextChannel = 0;  // the channel the last stored entry went to
};
