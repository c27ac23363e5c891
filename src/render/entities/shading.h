// The light on an MDL or MD2 entity: one colour from its surroundings, and a brightness for each vertex normal.
#pragma once

#include <cstdint>

#include "model/normals.h"
#include "video/color.h"

struct entity_t;

class MeshShading {
public:
    // Samples the light at the entity, and averages it with what the entity had before so that it does not flicker.
    explicit MeshShading(entity_t& entity);

    // Red, green and blue added up, before the averaging.
    float brightness() const { return brightness_; }

    // The colour of a vertex whose normal is turning from one direction to another.
    Color Shade(uint8_t from, uint8_t to, float fraction, float gain, float alpha) const {
        if (fullbright_) return MakeColor(1, 1, 1, alpha);
        const float start = Facing(from);
        return MakeColor(light_ * (gain * (start + (Facing(to) - start) * fraction)), alpha);
    }

private:
    float Facing(uint8_t normal) const {
        return (*next_row_)[normal] + ((*last_row_)[normal] - (*next_row_)[normal]) * row_blend_;
    }

    bool fullbright_;
    Vec3 light_ = Splat(1);
    float brightness_ = 3;

    // The table's rows on either side of the entity's yaw.
    const ShadeRow* next_row_;
    const ShadeRow* last_row_;
    float row_blend_;
};
