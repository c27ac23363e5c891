// Defaults of the renderer's console variables.
#include "render/variables.h"

#include "effects/variables.h"
#include "model/model.h"
#include "scene/variables.h"
#include "video/draw.h"
#include "video/image.h"

// Defines console variables of the renderer with their defaults, and registers them in one call.
// Drawing code reads the objects directly, so a change takes effect the next time a value is
// looked at. Those in the unnamed namespace cannot be reached that way: R_RegisterVariables is
// what hands their addresses out of this file. The defaults are strings, even where the code uses
// the number.
cvar_t r_norefresh{"r_norefresh", "0"};
cvar_t r_drawviewmodel{"r_drawviewmodel", "1"};
cvar_t r_shadows{"r_shadows", "1", CvarFlag::Archive};
cvar_t r_wateralpha{"r_wateralpha", "1", CvarFlag::Archive};
cvar_t r_dynamic{"r_dynamic", "1"};
cvar_t r_drawflares{"r_drawflares", "1"};
// R_RenderView forces this into 0 to 1 and writes the result back, so a value of 3 reads as 1
// after the next view.
cvar_t r_mirroralpha{"r_mirroralpha", "1", CvarFlag::Archive};
cvar_t r_novis{"r_novis", "0"};
// Waits for the GL to finish before and after the scenes, so that the printed time covers their
// drawing. That slows the view it measures. Mirrors are included, the weapon and the tints are
// not.
cvar_t r_speeds{"r_speeds", "0"};
cvar_t gl_finish{"gl_finish", "0", CvarFlag::Archive};
cvar_t gl_far{"gl_far", "4096", CvarFlag::Archive};
cvar_t gl_stencilshadows{"gl_stencilshadows", "0", CvarFlag::Archive};
// Any setting that is on clears the colour as well as depth and stencil. The value 2 has a further
// effect while mirrors are on: once the clear is done, the clear colour becomes the fog's, for
// whatever is cleared next.
cvar_t gl_clear{"gl_clear", "1", CvarFlag::Archive};
cvar_t gl_nocolors{"gl_nocolors", "0"};
cvar_t gl_keeptjunctions{"gl_keeptjunctions", "1"};
// While this is on, the skybox is drawn without fog, whatever gl_fogsky says.
cvar_t gl_fogenable{"gl_fogenable", "0", CvarFlag::Archive};
cvar_t gl_fogstart{"gl_fogstart", "50.0", CvarFlag::Archive};
cvar_t gl_fogend{"gl_fogend", "800.0", CvarFlag::Archive};
cvar_t gl_fogred{"gl_fogred", "0.6", CvarFlag::Archive};
cvar_t gl_fogblue{"gl_fogblue", "0.4", CvarFlag::Archive};
cvar_t gl_foggreen{"gl_foggreen", "0.5", CvarFlag::Archive};
// Concerns the scrolling layers only: they take fog when both this and gl_fogenable are on.
cvar_t gl_fogsky{"gl_fogsky", "0", CvarFlag::Archive};
cvar_t centerfade{"centerfade", "0", CvarFlag::Archive};
cvar_t sbar_alpha{"sbar_alpha", "0", CvarFlag::Archive};
cvar_t sbar_weaponsalpha{"sbar_weaponsalpha", "0.5", CvarFlag::Archive};
cvar_t centeryoffset{"centeryoffset", "0", CvarFlag::Archive};
cvar_t con_alpha{"con_alpha", "0.5", CvarFlag::Archive};
cvar_t r_wave{"r_wave", "8", CvarFlag::Archive};
cvar_t gl_glows{"gl_glows", "1", CvarFlag::Archive};
cvar_t gl_envmap{"gl_envmap", "0", CvarFlag::Archive};
cvar_t gl_caustics{"gl_caustics", "1", CvarFlag::Archive};
cvar_t gl_fbr{"gl_fbr", "1", CvarFlag::Archive};
cvar_t gl_showpolys{"gl_showpolys", "0"};
cvar_t gl_wireframe{"gl_wireframe", "0"};
// Also forces the colour clear when gl_clear is off, since lines alone would leave the former
// picture showing between them.
cvar_t gl_wireonly{"gl_wireonly", "0"};
// Off, it stops only the drawing by Part_Draw. Part_Update and the typed particles carry on, so
// particles still age while hidden.
cvar_t gl_particles{"gl_particles", "1", CvarFlag::Archive};
// Off, it also stops the weather of the sky surfaces, and the view is cleared to the fog's colour
// instead of black.
cvar_t r_dosky{"r_dosky", "1"};
cvar_t fpscroak{"fpscroak", "0"};
// On, this culls GL's front faces, so visible surfaces must be wound the other way. Off, both
// sides are drawn.
cvar_t gl_cull{"gl_cull", "0", CvarFlag::Archive};
cvar_t gl_sun_x{"gl_sun_x", "140", CvarFlag::Archive};
cvar_t gl_sun_y{"gl_sun_y", "200", CvarFlag::Archive};
cvar_t gl_sun_z{"gl_sun_z", "4000", CvarFlag::Archive};
cvar_t gl_sun{"gl_sun", "2", CvarFlag::Archive};
cvar_t r_ambient{"r_ambient", "2", CvarFlag::Archive};
cvar_t r_ambient2{"r_ambient2", "3", CvarFlag::Archive};
cvar_t gl_detail{"gl_detail", "0", CvarFlag::Archive};
cvar_t gl_detailscale{"gl_detailscale", "4", CvarFlag::Archive};
cvar_t zone_foggreen{"zone_foggreen", "0", CvarFlag::Archive};
cvar_t zone_fogblue{"zone_fogblue", "0", CvarFlag::Archive};
cvar_t zone_fogred{"zone_fogred", "0", CvarFlag::Archive};
cvar_t zone_speed{"zone_speed", "0", CvarFlag::Archive};
// Only while this is on does a view call R_InterpolateZoneFog.
cvar_t zone_enable{"zone_enable", "0", CvarFlag::Archive};
cvar_t zone_start{"zone_start", "1", CvarFlag::Archive};
cvar_t zone_end{"zone_end", "2048", CvarFlag::Archive};
cvar_t softshadow{"softshadow", "1", CvarFlag::Archive};
cvar_t mod_zwater{"mod_zwater", "0", CvarFlag::Archive};
cvar_t gl_geocaustics{"gl_geocaustics", "0", CvarFlag::Archive};
// Kept within 0.2 to 1 by DrawTints. At 1 no brightening quad is drawn; at 0.5, with dbrightness
// 0, the quad has an alpha of 0.5.
cvar_t brightness{"brightness", "1.0", CvarFlag::Archive};
// Added to brightness after the clamp, and without effect while brightness is 1.
cvar_t dbrightness{"dbrightness", "0"};

namespace {

// The server and the sound read these by name.
cvar_t gl_particle_fire{"gl_particle_fire", "1", CvarFlag::Archive};
cvar_t sound_block{"sound_block", "1", CvarFlag::Archive};
cvar_t sound_eco{"sound_eco", "0", CvarFlag::Archive};
cvar_t sound_ecovol{"sound_ecovol", "0.5", CvarFlag::Archive};

// Nothing reads these, but configurations set them.
cvar_t gl_doubleeys{"gl_doubleeys", "1"};
cvar_t sbar_aux_alpha{"sbar_aux_alpha", "1", CvarFlag::Archive};
cvar_t gl_nodrawrscript{"gl_nodrawrscript", "0", CvarFlag::Archive};
cvar_t skybox_spin{"skybox_spin", "0", CvarFlag::Archive};
cvar_t watermap{"watermap", "0"};
cvar_t gl_emulatesoftwaremode{"gl_emulatesoftwaremode", "0"};
cvar_t gl_smallparticles{"gl_smallparticles", "1"};
cvar_t gl_dither{"gl_dither", "1", CvarFlag::Archive};  // dithering is never off
cvar_t gl_fontalt{"gl_fontalt", "0"};

}  // namespace

// Runs in R_Init ahead of the script loading. The list also takes in variables defined outside
// this file, such as r_bobbing, mapshots and extra_fx. A new variable needs its entry here besides
// its definition, unless something else registers it.
void R_RegisterVariables() {
    // clang-format off
    Cvar_RegisterVariables({
        &r_norefresh, &r_drawviewmodel, &r_shadows, &r_wateralpha, &r_dynamic, &r_drawflares, &r_mirroralpha,
        &r_novis, &r_speeds, &gl_finish, &gl_far, &gl_stencilshadows, &gl_clear, &gl_nocolors, &gl_keeptjunctions,
        &gl_doubleeys, &gl_fogenable, &gl_fogstart, &gl_fogend, &gl_fogred, &gl_fogblue, &gl_foggreen, &gl_fogsky,
        &centerfade, &sbar_alpha, &sbar_weaponsalpha, &sbar_aux_alpha, &centeryoffset, &con_alpha, &r_wave, &gl_glows,
        &r_bobbing, &gl_envmap, &gl_caustics, &gl_nodrawrscript, &gl_fbr, &skybox_spin, &mapshots, &gl_showpolys,
        &gl_wireframe, &gl_wireonly, &gl_particles, &print_center_to_console, &gl_particle_fire, &gl_particledumb,
        &r_staticfx, &r_dosky, &watermap, &fpscroak, &gl_cull, &gl_sun_x, &gl_sun_y, &gl_sun_z, &gl_sun, &r_ambient,
        &r_ambient2, &gl_xrayblast, &gl_emulatesoftwaremode, &gl_smallparticles, &gl_themefolder, &gl_decalfolder,
        &gl_detail, &gl_fontalt, &gl_dither, &gl_detailscale, &zone_foggreen, &zone_fogblue, &zone_fogred,
        &zone_speed, &zone_enable, &zone_start, &zone_end, &extra_fx, &softshadow, &sound_block, &sound_eco,
        &sound_ecovol, &mod_zwater, &gl_geocaustics,
    });
    // clang-format on
}
