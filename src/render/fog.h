// The fog of a scene, and the fog zones: target values, kept in files, towards which the global fog fades.
#pragma once

#include "core/vec3.h"
#include "model/contents.h"

// Of the global fog.
Vec3 R_FogColor();

// Sets the fog for an eye in these contents: a liquid's own, or else the global one.
void R_SetLeafFog(Contents contents);

// Moves the global fog one step towards the zone's.
void R_InterpolateZoneFog();

// Registers "loadzone", "savezone", "zone" and "auto2zone".
void R_InitZoneCommands();

// Gives the scene's fog another colour for as long as it lives. A pass that is blended with the picture must fade to
// the colour that leaves the picture as it is.
class [[nodiscard]] FogColorScope {
public:
    explicit FogColorScope(Vec3 color);
    FogColorScope(const FogColorScope&) = delete;
    FogColorScope& operator=(const FogColorScope&) = delete;
    ~FogColorScope();
};
