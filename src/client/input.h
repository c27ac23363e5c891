// The buttons that "+name" and "-name" commands hold, and the moves that are made of them.
#pragma once

#include <array>
#include <optional>

#include "scene/client_state.h"

// Up to two keys can hold a button. A press or a release is remembered until a move has taken it into account, so that
// a tap shorter than a frame is not lost.
struct keybutton_t {
    std::array<std::optional<int>, 2> keys;
    bool held = false;
    bool pressed = false;
    bool released = false;
};

// `key` is none when the command was typed at the console; such a release frees the button whatever holds it.
void KeyButton_Down(keybutton_t& button, std::optional<int> key);
void KeyButton_Up(keybutton_t& button, std::optional<int> key);

// The share of this frame for which the button counts as held.
float CL_KeyState(keybutton_t& button);

// The mouse and the joystick obey these two.
extern keybutton_t in_strafe, in_speed;

void CL_InitInput();

// Whether the mouse and the joystick step sideways where they would turn the view.
bool CL_TurningStrafes();

// Keeps the view from turning over.
void CL_ClampPitch();

// Turns the view by the held keys, and returns the move that they ask for.
movecmd_t CL_BaseMove();

void CL_SendMove(const movecmd_t& move);

// Under "cl_autoswitch", goes back to the weapon last asked for when the server has chosen another.
void CL_RestoreChosenWeapon();
