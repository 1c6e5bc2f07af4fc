#pragma once
#include "radio/radio.h"

// The KV-640: its identity and its first edit choices.
class C640 : public CRadio {
  public:
    explicit C640(DataSet& data);
    ~C640() override;
};
