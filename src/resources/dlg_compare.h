#pragma once
// "DlgCompare": the differences between two data sets, one plain line each.
#include "platform/dialog_template.h"

extern const platform::DialogTemplate DlgCompare;
enum CompareControl : int { IdcCompareHeading = 101, IdcCompareList = 102 };
