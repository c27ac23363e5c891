// The skeleton and the movements that the player and the warden share.
#pragma once

#include "sample/models/figure.h"

namespace sample::shapes {

// It stands with its hips near the origin, its soles at -24 and the top of its head near 32.
struct Biped {
    struct Side {
        float sign;  // Of y: 1 on the left.
        int arm, forearm, thigh, shin;
    };

    Biped(float shoulder_offset, float hip_offset);

    void Breathe(Stance& stance, float t) const;
    void Stride(Stance& stance, float t, float swing) const;
    void Flinch(Stance& stance, float t) const;
    void Fall(Stance& stance, float t) const;

    Figure figure;
    int torso, head;
    Side left, right;
};

}  // namespace sample::shapes
