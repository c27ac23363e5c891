// The player's eye: where it is, how it moves with the player's steps and wounds, and what tints it.
#pragma once

#include "core/vec3.h"

void V_Init();

// Works out the origin and angles of r_refdef, and places the weapon. Once a frame.
void V_SetUpView();

// Sets the view up and has it drawn. Does nothing while there is no map to show.
void V_RenderView();

// Fades the tints and mixes them for the next frame.
void V_UpdatePalette();

// Lets the pitch drift back to the slope of the floor, or leaves it where the player has put it.
void V_StartPitchDrift();
void V_StopPitchDrift();

// The player was hit from `source`, and armour and body took these amounts.
void V_ParseDamage(int armor, int blood, Vec3 source);

// The glare and the jolt of a big explosion.
void V_ExplosionFlash();
