// Names for the places of a map, from "locs/<map>.loc".
//
// A line of such a file holds x, y and z in eighths of a unit, and then the name. Lines that begin with // are
// comments.
#pragma once

#include <string_view>

#include "core/vec3.h"

// What a place is called when nothing better is known.
inline constexpr std::string_view kUnknownLocation = "somewhere";

// Registers "loadloc".
void CL_InitLocations();

// "start" for "maps/start.bsp".
std::string_view CL_MapName(std::string_view world_model);

// Both do nothing unless "cl_loadlocs" is set.
void CL_LoadLocFile(std::string_view name, bool quiet);
void CL_LoadMapLocations(std::string_view world_model);

// The location nearest to a point, and to the player.
std::string_view CL_LocationAt(Vec3 point);
std::string_view CL_LocationName();
