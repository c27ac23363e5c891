// What fills a point of the map that is being played, for the server and the client alike.
#pragma once

#include "core/vec3.h"
#include "model/contents.h"

// Solid under the terrain, and empty while no map is loaded.
Contents CL_PointContents(Vec3 point);
