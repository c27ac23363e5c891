// Defaults of the client's console variables.
#include "client/variables.h"

#include "scene/variables.h"

// Defines the client's console variables, with their defaults as text, and registers them. A named
// variable has to appear both in its definition and in a list in CL_RegisterVariables, while those
// in read_by_name are picked up by a loop.
cvar_t cl_name{"_cl_name", "player", CvarFlag::Archive};
cvar_t cl_color{"_cl_color", "0", CvarFlag::Archive};

cvar_t cl_upspeed{"cl_upspeed", "200", CvarFlag::Archive};
cvar_t cl_forwardspeed{"cl_forwardspeed", "200", CvarFlag::Archive};
cvar_t cl_backspeed{"cl_backspeed", "200", CvarFlag::Archive};
cvar_t cl_sidespeed{"cl_sidespeed", "350", CvarFlag::Archive};
cvar_t cl_movespeedkey{"cl_movespeedkey", "2.0"};
cvar_t cl_yawspeed{"cl_yawspeed", "140"};
cvar_t cl_pitchspeed{"cl_pitchspeed", "150"};
cvar_t cl_anglespeedkey{"cl_anglespeedkey", "1.5"};
cvar_t cl_viewangles_up{"cl_viewangles_up", "70", CvarFlag::Archive};
cvar_t cl_viewangles_down{"cl_viewangles_down", "80", CvarFlag::Archive};
cvar_t cl_autoswitch{"cl_autoswitch", "0"};
cvar_t cl_autoimpulse{"cl_autoimpulse", "0"};

cvar_t in_mlook{"in_mlook", "1", CvarFlag::Archive};
cvar_t lookspring{"lookspring", "0", CvarFlag::Archive};
cvar_t lookstrafe{"lookstrafe", "0", CvarFlag::Archive};
cvar_t sensitivity{"sensitivity", "3", CvarFlag::Archive};
cvar_t m_pitch{"m_pitch", "0.022", CvarFlag::Archive};
cvar_t m_yaw{"m_yaw", "0.022", CvarFlag::Archive};
cvar_t m_forward{"m_forward", "1", CvarFlag::Archive};
cvar_t m_side{"m_side", "0.8", CvarFlag::Archive};

cvar_t cl_shownet{"cl_shownet", "0"};
// When on, CL_LerpFraction returns 1, so entities jump from message to message instead of gliding.
cvar_t cl_nolerp{"cl_nolerp", "0"};
// Off by default, which leaves only the new-map and stat functions of the optional programs
// running.
cvar_t cl_fxprog{"cl_fxprog", "0", CvarFlag::Archive};
cvar_t timedemo_profile{"timedemo_profile", "normal"};
// When on, Relink adds a white flare to each entity that it places.
cvar_t mod_predator{"mod_predator", "0"};
// Needs "cl_bob" as well: ShowSpeed prints nothing without it.
cvar_t mod_showspeed{"mod_showspeed", "0"};

// Text triggers need both this and "cl_triggers"; event aliases such as "f_death" need only the
// latter. With both at 0, neither kind runs until the player opts in.
cvar_t sv_triggers{"sv_triggers", "0", CvarFlag::Server};
cvar_t cl_triggers{"cl_triggers", "0", CvarFlag::Archive};
cvar_t cl_parsesay{"cl_parsesay", "0"};
cvar_t cl_loadlocs{"cl_loadlocs", "0"};
// Also decides whether a death is recorded with its location or with an empty one.
cvar_t cl_locfiles{"cl_locfiles", "0"};

namespace {

// A local server, game logic and scripts read these by name.
cvar_t read_by_name[] = {
    {"autofovmax", "50", CvarFlag::Archive},
    {"mod_handicap", "0"},
    {"mod_showlight", "0"},
    {"mod_cityofangels", "0"},
    {"mod_showbbox", "0"},
    {"mod_mousehud", "0"},
    {"mousehud", "0"},
    {"mod_progs", "game.dat"},
};

}  // namespace

void CL_RegisterVariables() {
    Cvar_RegisterVariables({&cl_name, &cl_color});
    Cvar_RegisterVariables({&cl_upspeed, &cl_forwardspeed, &cl_backspeed, &cl_sidespeed, &cl_movespeedkey});
    Cvar_RegisterVariables({&cl_yawspeed, &cl_pitchspeed, &cl_anglespeedkey, &cl_viewangles_up, &cl_viewangles_down});
    Cvar_RegisterVariables({&cl_autoswitch, &cl_autoimpulse});
    Cvar_RegisterVariables({&in_mlook, &lookspring, &lookstrafe, &sensitivity, &m_pitch, &m_yaw, &m_forward, &m_side});
    Cvar_RegisterVariables({&cl_shownet, &cl_nolerp, &cl_fxprog, &timedemo_profile, &mod_predator, &mod_showspeed});
    Cvar_RegisterVariables({&sv_triggers, &cl_triggers, &cl_parsesay, &cl_loadlocs, &cl_locfiles});
    // Goes over the whole array, so a new row there needs no entry in the lists above.
    for (cvar_t& variable : read_by_name) Cvar_RegisterVariable(variable);
    CL_RegisterSceneVariables();
}
