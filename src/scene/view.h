// Where the eye is in this frame, what it can see, and the tint over it.
#pragma once

#include <array>

#include "core/math.h"
#include "model/contents.h"

struct bspleaf_t;
struct cshift_t;

// In pixels of the virtual screen.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The screen update fills in the rectangle and the fields of view; the client's view code the origin and the angles.
struct refreshdef_t {
    ViewRect vrect;
    Vec3 vieworg;
    Vec3 viewangles;
    float fov_x = 90;
    float fov_y = 90;
};

// What the renderer derives from the refresh definition when it begins a scene.
struct ViewState {
    int framecount = 0;  // scenes begun so far
    Vec3 origin;
    Vec3 forward;
    Vec3 right;
    Vec3 up;
    std::array<plane_t, 4> frustum{};
    bspleaf_t* leaf = nullptr;
    bspleaf_t* oldleaf = nullptr;  // of the scene before
    bool reflection = false;       // a mirror's pass is running
};

// A colour to lay over the view, with components from 0 to 1.
struct ViewBlend {
    Vec3 color;
    float alpha = 0;
};

extern refreshdef_t r_refdef;
extern ViewState r_view;
extern ViewBlend v_blend;

// Tints the view for the liquid, or the open air, that the eye is in.
void V_SetContentsColor(Contents contents);

// Changes the tint of the open air, which is normally none.
void V_SetOpenAirShift(const cshift_t& shift);

// Mixes the client's four colour shifts into `v_blend`.
void V_CalcBlend();
