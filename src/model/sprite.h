// Sprites: flat pictures with single frames and timed groups of frames. They live on the hunk until the next map.
#pragma once

#include <span>

struct model_t;

struct spriteframe_t {
    int width = 0;
    int height = 0;
    float up = 0;  // the four edges, measured from the entity's origin
    float down = 0;
    float left = 0;
    float right = 0;
    int texnum = 0;
};

// What one entity frame number shows. A single frame is a group of one, without intervals.
struct spritegroup_t {
    std::span<spriteframe_t> frames;  // never empty
    std::span<float> intervals;       // when each frame ends within the cycle; finite and above 0
};

struct spriteheader_t {
    bool oriented = false;  // lies as the entity's angles say, instead of facing the viewer
    int maxwidth = 0;
    int maxheight = 0;
    std::span<spritegroup_t> frames;  // never empty

    // Any frame number and any time select something.
    const spriteframe_t& FrameAt(int frame, double time) const;
};

const spriteheader_t& Mod_SpriteHeader(model_t& model);
