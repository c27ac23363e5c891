// Defaults of the client's shared console variables.
#include "scene/variables.h"

// In percent: V_CalcBlend multiplies each shift by it, so 100 keeps the shifts at their own
// strength and 0 removes the tint.
cvar_t gl_cshiftpercent{"gl_cshiftpercent", "100"};
cvar_t gl_fademodels{"gl_fademodels", "0"};
cvar_t crosshair{"crosshair", "0", CvarFlag::Archive};

cvar_t chase_active{"chase_active", "0"};
cvar_t firstperson{"firstperson", "0"};
cvar_t r_autodust{"r_autodust", "0"};
cvar_t r_dustspeed{"r_dustspeed", "1"};

cvar_t cl_grenclassic{"cl_grenclassic", "0", CvarFlag::Archive};
cvar_t r_efflies{"r_efflies", "2", CvarFlag::Archive};
cvar_t mod_extendedparticle{"mod_extendedparticle", "1", CvarFlag::Archive};
cvar_t r_autofluor{"r_autofluor", "2"};

cvar_t mod_tenebrae{"mod_tenebrae", "0"};
cvar_t mod_lsig{"mod_lsig", "0"};
cvar_t mod_focus{"mod_focus", "0"};
cvar_t r_aspect{"r_aspect", "0"};
cvar_t r_cloudplane{"r_cloudplane", "0"};
cvar_t r_cloudscale{"r_cloudscale", "32000"};
cvar_t r_cloudz{"r_cloudz", "0"};
// A path, unlike the other defaults here, which are numbers written as text.
cvar_t r_cloudimage{"r_cloudimage", "textures/clouds.tga"};

cvar_t mod_hdigits{"mod_hdigits", "3"};
cvar_t mod_kiu{"mod_kiu", "0"};
cvar_t mod_prydon{"mod_prydon", "0"};
cvar_t centerprint_blend{"centerprint_blend", "1"};
cvar_t center_newfont{"center_newfont", "1"};

// In seconds. SCR_CenterPrint reads it when a text is set.
cvar_t scr_centertime{"scr_centertime", "2"};
cvar_t print_center_to_console{"print_center_to_console", "0", CvarFlag::Archive};
// The one variable here whose console name differs from its name in the code.
cvar_t scr_fov{"fov", "90"};

// A new variable of the two middle groups has to be added to this list as well as defined above.
// The first seven and the last three are left out because other code registers them.
void CL_RegisterSceneVariables() {
    Cvar_RegisterVariables({&cl_grenclassic, &r_efflies, &mod_extendedparticle, &r_autofluor, &mod_tenebrae, &mod_lsig,
                            &mod_focus, &r_aspect, &r_cloudplane, &r_cloudscale, &r_cloudz, &r_cloudimage, &mod_hdigits,
                            &mod_kiu, &mod_prydon, &centerprint_blend, &center_newfont});
}
