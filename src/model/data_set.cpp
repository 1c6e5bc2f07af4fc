/*
 * Copies whole blocks between the current data and the working copy, compares them byte for byte,
 * and hands the current data to the undo history.
 */
#include "model/data_set.h"

#include <cstring>

void DataSet::CopyRadioToTransfer() {
    std::memcpy(TransferBuffer, RadioBuffer, sizeof TransferBuffer);
}

void DataSet::CopyTransferToRadio() {
    std::memcpy(RadioBuffer, TransferBuffer, sizeof RadioBuffer);
}

bool DataSet::TransferDiffersFromRadio() const {
    return std::memcmp(TransferBuffer, RadioBuffer, sizeof TransferBuffer) != 0;
}

void DataSet::RecordDataChange() {
    history.Record(RadioBuffer);
}
