// The console variables that the client registers and that layers below it, or above it, read.
#pragma once

#include "core/cvar.h"

// Registered by V_Init and Chase_Init.
extern cvar_t gl_cshiftpercent, gl_fademodels, crosshair;
extern cvar_t chase_active, firstperson, r_autodust, r_dustspeed;

// Registered by CL_RegisterSceneVariables.
extern cvar_t cl_grenclassic, r_efflies, mod_extendedparticle, r_autofluor;
extern cvar_t mod_tenebrae, mod_lsig, mod_focus, r_aspect, r_cloudplane, r_cloudscale, r_cloudz, r_cloudimage;
extern cvar_t mod_hdigits, mod_kiu, mod_prydon, centerprint_blend, center_newfont;

// Registered by the layers that draw the centre print and set up the view.
extern cvar_t scr_centertime, print_center_to_console, scr_fov;

void CL_RegisterSceneVariables();
