#pragma once
#include "platform/window.h"
#include "radio/radio.h"

void PrintListing(CRadio& radio, platform::Window* owner);
