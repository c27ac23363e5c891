/*
 * Defines the clocks and console variables that every layer shares, with their starting values,
 * and registers the variables in one call. A new variable needs its definition here, its extern in
 * the header and its place in the list at the end.
 */
#include "core/host_state.h"

// These start from constants, so they hold their values before any static initialiser of another
// file runs.
double realtime = 0;
double host_frametime = 0;
double host_time = 1;
int host_framecount = 0;
bool host_initialized = false;

// Each variable gets its name, its default as text and, where it needs them, its flags.
cvar_t show_fps{"show_fps", "0", CvarFlag::Archive};
cvar_t max_fps{"max_fps", "80", CvarFlag::Archive};
cvar_t host_framerate{"host_framerate", "0"};
cvar_t host_delayer{"host_delayer", "1"};
cvar_t slowmo{"slowmo", "1.0"};
cvar_t host_speeds{"host_speeds", "0"};
cvar_t sys_ticrate{"sys_ticrate", "0.05"};
cvar_t serverprofile{"serverprofile", "0"};
cvar_t fraglimit{"fraglimit", "0", CvarFlag::Server};
cvar_t timelimit{"timelimit", "0", CvarFlag::Server};
cvar_t teamplay{"teamplay", "0", CvarFlag::Server};
cvar_t samelevel{"samelevel", "0"};
cvar_t noexit{"noexit", "0", CvarFlag::Server};
cvar_t skill{"skill", "1"};
cvar_t mod_turbo{"mod_turbo", "0"};
cvar_t developer{"developer", "0"};
cvar_t debug_textures_open{"debug_textures_open", "0"};
cvar_t debug_textures_fail{"debug_textures_fail", "0"};
cvar_t deathmatch{"deathmatch", "0"};
cvar_t coop{"coop", "0"};
cvar_t pausable{"pausable", "1"};
cvar_t temp1{"temp1", "0"};
cvar_t temp2{"temp2", "0"};

// Passes addresses, not copies. The variables are globals, so the pointers stay good until the
// program shuts down.
void Host_RegisterVariables() {
    Cvar_RegisterVariables({&show_fps,
                            &max_fps,
                            &host_framerate,
                            &host_delayer,
                            &slowmo,
                            &host_speeds,
                            &sys_ticrate,
                            &serverprofile,
                            &fraglimit,
                            &timelimit,
                            &teamplay,
                            &samelevel,
                            &noexit,
                            &skill,
                            &mod_turbo,
                            &developer,
                            &debug_textures_open,
                            &debug_textures_fail,
                            &deathmatch,
                            &coop,
                            &pausable,
                            &temp1,
                            &temp2});
}
