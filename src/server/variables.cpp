// The server's console variables.
#include "server/variables.h"

#include "core/paths.h"

// Defines the server's tunable values as global objects with a name, a default kept as text and
// optional flags, then hands them to the console in SV_RegisterVariables. The first group is
// visible to other files, while the map settings and the game directory are private here and can
// be reached only by name. The objects themselves are registered, so they have static storage and
// last for the whole run.
cvar_t sv_maxvelocity{"sv_maxvelocity", "2000"};
cvar_t sv_gravity{"sv_gravity", "800", {CvarFlag::Archive, CvarFlag::Server}};
cvar_t sv_friction{"sv_friction", "4", CvarFlag::Server};
cvar_t edgefriction{"edgefriction", "2"};
cvar_t sv_stopspeed{"sv_stopspeed", "100"};
cvar_t sv_maxspeed{"sv_maxspeed", "320", {CvarFlag::Archive, CvarFlag::Server}};
cvar_t sv_accelerate{"sv_accelerate", "10"};
cvar_t sv_idealpitchscale{"sv_idealpitchscale", "0.8"};
cvar_t sv_aim{"sv_aim", "1000"};
cvar_t sv_nostep{"sv_nostep", "0"};
cvar_t mod_smartroute{"mod_smartroute", "1", CvarFlag::Server};
cvar_t sp_nofarsound{"sp_nofarsound", "0", CvarFlag::Archive};
cvar_t impaim{"impaim", "0", CvarFlag::Archive};
cvar_t sv_stepheight{"sv_stepheight", "18"};
cvar_t sv_jumpstep{"sv_jumpstep", "1"};

namespace {

// The look of a map, which its settings file and its game logic set. Only the client's layers read these.
cvar_t map_settings[] = {
    {"sv_skyvalue", "1"},        {"sv_skydim", "32"},     {"sv_skyspeedscale", "2"}, {"sv_skyflattern", "16"},
    {"sv_dismin", "0.1"},        {"r_autolava", "2"},     {"r_autohell", "0"},       {"r_autotele", "1"},
    {"r_autosnow", "0"},         {"r_autorain", "0"},     {"r_autometeor", "0"},     {"r_autofogwater", "1"},
    {"r_autofogfog", "0"},       {"r_autowindx", "0"},    {"r_autowindy", "0"},      {"r_autowindz", "0"},
    {"r_autobubbleglobal", "1"}, {"r_autolightday", "0"}, {"r_autozing", "0"},       {"r_autobubbles", "40"},
    {"r_autofoot", "2"},         {"r_beamadjust", "2"},   {"r_autograss", "1"},      {"r_grassdensity", "0.8"},
    {"r_grasspeed", "10"},       {"r_hearthbeat", "0"},
};

// The default holds only until SV_RegisterVariables overwrites it with com_gamedir.
cvar_t gamedir{"gamedir", "vx1"};

}  // namespace

void SV_RegisterVariables() {
    // A new variable defined on its own must be added to this list as well; a new row in
    // map_settings is picked up by the loop below.
    Cvar_RegisterVariables({&sv_maxvelocity, &sv_gravity, &sv_friction, &edgefriction, &sv_stopspeed, &sv_maxspeed,
                            &sv_accelerate, &sv_idealpitchscale, &sv_aim, &sv_nostep, &mod_smartroute, &sp_nofarsound,
                            &impaim, &sv_stepheight, &sv_jumpstep});
    // Taken by reference, so that the array's elements are registered and not copies that die with
    // each pass.
    for (cvar_t& setting : map_settings) Cvar_RegisterVariable(setting);
    Cvar_RegisterVariable(gamedir);
    Cvar_Set(gamedir, com_gamedir);
}
