// The joystick: its axes turn the view and move the player, and its buttons and hat are keys.
#pragma once

struct movecmd_t;

// Steps of IN_Init and IN_Move.
void IN_StartJoystick();
void IN_JoyMove(movecmd_t& move);

// Queues a key event for each button and each direction of the hat that changed. Once a frame.
void IN_JoyButtons();
