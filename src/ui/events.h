// The window's events: focus and closing are dealt with here, and keys, buttons and the wheel go to the key routing.
#pragma once

#include <optional>

#include "scene/keys.h"

// Handles everything that is pending.
void Sys_PumpMessages();

// The same up to the next key event, which is returned and not routed.
std::optional<KeyEvent> Sys_NextKeyEvent();
