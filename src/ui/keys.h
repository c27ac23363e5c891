// Key routing: each press goes to its binding, the console's edit line, the chat line or the menus.
#pragma once

#include "scene/keys.h"

// Registers the commands that bind keys and those that choose where keys go.
void Key_Init();

// The one entry for every press, repeat and release. A number that is no key is ignored.
void Key_Event(int key, bool down);

bool Key_IsDown(int key);

// Releases every key, so that no button stays held while another window has the keyboard.
void Key_ClearStates();

// The command "toggleconsole".
void Con_ToggleConsole_f();
