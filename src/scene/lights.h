// Dynamic lights, and the brightness patterns of the map's own lights.
#pragma once

#include <array>
#include <string>

#include "core/vec3.h"
#include "net/protocol.h"

inline constexpr int kMaxDlights = 256;

struct dlight_t {
    Vec3 origin;
    float radius = 0;
    float die = 0;    // client time
    float decay = 0;  // radius lost per second
    float minlight = 0;
    int key = 0;  // usually an entity number; 0 for a light that nothing replaces
    Vec3 color;

    // Compared as floats, so that a light told to die at the present time still shines in this frame.
    bool IsLive(double time) const { return radius != 0 && die >= static_cast<float>(time); }
};

struct lightstyle_t {
    std::string map;  // up to 63 brightness letters, 'a' for dark; a server can send any other character too
};

extern std::array<dlight_t, kMaxDlights> cl_dlights;
extern std::array<lightstyle_t, kMaxLightStyles> cl_lightstyles;

// A cleared, white light: the one with this key if there is one, else a free one, else the first.
dlight_t& CL_AllocDlight(int key);

// Allocates a light and fills in the usual values. It shines for `life` seconds from the client's time.
dlight_t& CL_AddDlight(int key, Vec3 origin, float radius, float life, float decay = 0);

void CL_DecayLights();

// Puts out the dynamic lights and empties the styles.
void CL_ClearLights();
