// The console variables that the renderer, or a layer above it, is the lowest to read.
#pragma once

#include "core/cvar.h"

// The frame.
extern cvar_t r_norefresh, r_speeds, r_mirroralpha, gl_finish, gl_far, gl_clear, gl_cull, gl_particles;
extern cvar_t gl_sun, gl_sun_x, gl_sun_y, gl_sun_z;

// Fog, and the values that a fog zone fades it to.
extern cvar_t gl_fogenable, gl_fogstart, gl_fogend, gl_fogred, gl_foggreen, gl_fogblue, gl_fogsky;
extern cvar_t zone_enable, zone_speed, zone_fogred, zone_foggreen, zone_fogblue, zone_start, zone_end;

// Surfaces.
extern cvar_t r_dynamic, r_novis, r_dosky, r_wateralpha, r_wave, mod_zwater, gl_keeptjunctions, gl_fbr;
extern cvar_t gl_caustics, gl_geocaustics, gl_detail, gl_detailscale, gl_envmap;
extern cvar_t gl_showpolys, gl_wireframe, gl_wireonly;

// Entities.
extern cvar_t r_drawviewmodel, r_drawflares, r_shadows, gl_stencilshadows, softshadow, gl_nocolors, gl_glows;
extern cvar_t r_ambient, r_ambient2;

// The 2D layer.
extern cvar_t centerfade, centeryoffset, con_alpha, sbar_alpha, sbar_weaponsalpha, fpscroak;

// SCR_Init registers these two.
extern cvar_t brightness, dbrightness;

void R_RegisterVariables();
