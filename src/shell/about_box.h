#pragma once
#include "platform/window.h"

void ShowAbout(platform::Window* owner);
