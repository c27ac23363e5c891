// Chooses the fog, fades it, and reads and writes zone files.
#include "render/fog.h"

#include "core/cmd.h"
#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "render/frame.h"
#include "render/hooks.h"
#include "render/variables.h"

namespace {

constexpr float kLiquidFogDensity = 0.0009f;

// Per frame, in units of "zone_speed".
struct Pace {
    // The snap of both paces is wider than the step, so a value cannot step over its target and
    // swing about it for good.
    float step;
    float snap;  // a value this near its target has arrived
};
constexpr Pace kColorPace = {0.01f, 0.05f};
constexpr Pace kDistancePace = {1, 2};

struct ZoneValue {
    cvar_t& present;
    cvar_t& target;
    Pace pace;
};

const ZoneValue kZoneValues[] = {
    {gl_fogred, zone_fogred, kColorPace},   {gl_foggreen, zone_foggreen, kColorPace},
    {gl_fogblue, zone_fogblue, kColorPace}, {gl_fogstart, zone_start, kDistancePace},
    {gl_fogend, zone_end, kDistancePace},
};

Vec3 LiquidFogColor(Contents contents) {
    if (contents == Contents::Lava) return {1.0f, 0.314f, 0.0f};
    if (contents == Contents::Slime) return {0.039f, 0.738f, 0.333f};
    return {0.439f, 0.284f, 0.0088f};
}

// True when the value has arrived.
bool Approach(const ZoneValue& value) {
    const float target = value.target.value;
    const float step = value.pace.step * zone_speed.value;
    float moved = value.present.value;
    if (moved != target) moved += moved < target ? step : -step;
    // With zone_speed at 1, a fog distance of 100 on its way to 103 moves to 101, is then 2 away
    // and is set to 103 at once.
    const bool arrived = std::abs(target - moved) <= value.pace.snap * zone_speed.value;
    Cvar_SetValue(value.present, arrived ? target : moved);
    return arrived;
}

std::string ZoneFileName() { return "zones/" + Cmd_Argv(1) + ".cfg"; }

// The format is that of a console command, since savezone writes these lines and loadzone runs
// them as a script. A zone_speed of 1 comes out as its name, the gap and 1.000000.
std::string Line(const cvar_t& variable, const char* gap = "\t\t") {
    return COM_TempPrintf("%s%s%f\n", variable.name.c_str(), gap, variable.value);
}

std::string ColorAndSpeedLines() {
    return Line(zone_fogred) + Line(zone_foggreen) + Line(zone_fogblue) + Line(zone_speed);
}

void R_LoadZone_f() {
    if (Cmd_Argc() != 2) return Con_Printf("loadzone <zone> : load a zone definition file\n");
    const std::string name = ZoneFileName();
    const std::optional<std::string> text = COM_LoadTextFile(name);
    if (!text) return Con_Printf("couldn load zonefile %s\n", name.c_str());
    Con_DevPrintf("execing %s\n", Cmd_Argv(1).c_str());
    Cbuf_InsertScript(name, *text);
}

void R_SaveZone_f() {
    if (Cmd_Argc() != 2) return Con_Printf("savezone <zone> : save a zone definition file\n");
    // Needs a map run by a server in this process. The hook's default yields no name, and then
    // nothing is saved.
    if (!render_hooks.local_map_name()) return Con_Printf("No map loaded.\n");
    const std::string name = ZoneFileName();
    Con_Printf("%s/%s--\n", com_gamedir.c_str(), name.c_str());
    // zone_enable is written as 1 whatever its present value, so that loading the file also
    // switches the zone on, even if it was saved after a fade had switched it off.
    const std::string text =
        "// Zone Def File\n" + ColorAndSpeedLines() + "zone_enable\t\t1\n" + Line(zone_start) + Line(zone_end);
    const bool saved = COM_WriteGameFile(name, AsBytes(text));
    Con_Print(saved ? "\nSaved zonefile settings.\n" : "\nCouldn't save zonefile settings.\n");
}

void R_Zone_f() {
    Con_Print("// Zone Def \n" + ColorAndSpeedLines() + Line(zone_enable) + Line(zone_start) +
              Line(zone_end, "\t\t\t"));
}

// The texts stay as they are, so the copy does not reach the player's configuration.
void R_AutoToZone_f() {
    // Line prints the numbers and not the texts, so "zone" and "savezone" give the copied values.
    for (const ZoneValue& value : kZoneValues) value.target.value = value.present.value;
    R_Zone_f();
}

}  // namespace

Vec3 R_FogColor() { return {gl_fogred.value, gl_foggreen.value, gl_fogblue.value}; }

void R_SetLeafFog(Contents contents) {
    const bool in_liquid = contents != Contents::Empty && contents != Contents::Solid;
    // Kept in r_frame because FogColorScope starts from it and returns to it.
    r_frame.fog =
        in_liquid ? Fog{.mode = Fog::Mode::Exponential, .color = LiquidFogColor(contents), .density = kLiquidFogDensity}
                  : Fog{.color = R_FogColor(), .start = gl_fogstart.value, .end = gl_fogend.value};
    GL_SetFog(r_frame.fog);
    // Fog in a liquid is on even when gl_fogenable is off.
    gl_state.fog = in_liquid || gl_fogenable.on();
}

void R_InterpolateZoneFog() {
    bool any_arrived = false;
    // The |= runs Approach for each row. A short-circuiting || would keep the remaining values
    // from moving once one had arrived.
    for (const ZoneValue& value : kZoneValues) any_arrived |= Approach(value);
    if (any_arrived) Cvar_Set(zone_enable, "0");
}

void R_InitZoneCommands() {
    Cmd_AddCommands(
        {{"loadzone", R_LoadZone_f}, {"savezone", R_SaveZone_f}, {"zone", R_Zone_f}, {"auto2zone", R_AutoToZone_f}});
}

FogColorScope::FogColorScope(Vec3 color) {
    if (!gl_state.fog) return;
    Fog fog = r_frame.fog;
    fog.color = color;
    GL_SetFog(fog);
}

// Returns to the scene's fog and not to what was set before, so the end of an inner scope would
// also drop the colour of an outer one.
FogColorScope::~FogColorScope() { GL_SetFog(r_frame.fog); }
