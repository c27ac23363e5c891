// The mouse: when the game holds it, what its motion does to the view and the move, and its buttons as keys.
#pragma once

#include "platform/input.h"

struct movecmd_t;

// These three serve the joystick as well.
void IN_Init();
void IN_Shutdown();
// Turns the view and adds to the move, unless the window is in the background.
void IN_Move(movecmd_t& move);

// Captures and hides the mouse, or frees and shows it, as the window's state and the key destination ask.
void IN_UpdateMouseCapture();

// Queues a key event for each button that changed. Bit 0 is the left button, bit 1 the right and bit 2 the middle.
void IN_MouseButtons(unsigned buttons);

// Forgets the motion so far. It adds up while no move is made, in the menus or during a load, and would jerk the view.
void IN_DropMotion();

// Forgets the held buttons too.
void IN_ClearStates();

// In pixels of the 2D screen.
platform::Point IN_PointerPosition();
