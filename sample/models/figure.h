// A way to model in code. A figure is made of lofts, each a run of rings that is fixed to one bone and has a patch of
// the skin to itself. The skin is painted by asking the loft's material about every texel, and the frames are made by
// bending the bones.
#pragma once

#include <functional>
#include <vector>

#include "kit/mesh.h"
#include "kit/palette.h"
#include "sample/models/catalog.h"

namespace sample::shapes {

// A place on a loft's surface, as the figure stands unbent. Figures face along x.
struct Spot {
    Vec3 at;
    Vec3 normal;
    float around = 0;  // From 0 to 1 round the loft.
    float along = 0;   // From 0 at the first ring to 1 at the last.
    float edge = 0;    // The distance to the nearest ring.
    float mottle = 0;  // Smooth noise, from -1 to 1.
    float grain = 0;   // Another number for each texel, from -1 to 1.
};

// Gives a palette index.
using Material = std::function<uint8_t(const Spot&)>;

// The level is a shade of the ramp, from 0 to 15.
Material Matte(kit::Ramp ramp, float level);
Material Cloth(kit::Ramp ramp, float level);  // With folds.
Material Metal(kit::Ramp ramp, float level);  // With worn edges and a sheen.
Material Rock(kit::Ramp ramp, float level);   // With cracks and moss.
// These shine in the dark, brighter from the first ring to the last. Heat runs from 0 to 1.
Material Embers(float first_heat, float last_heat);
Material TealLight(float first_heat, float last_heat);
// One material where the test holds, and another elsewhere.
Material Inlay(const std::function<bool(const Spot&)>& test, const Material& inlay, const Material& ground);

enum class Axis { X, Y, Z };

// Its two half-widths lie along the axes that follow the loft's own: y and z for a loft along x, z and x for one along
// y, x and y for one along z.
struct Ring {
    Vec3 center;
    float first = 0;
    float second = first;
};

struct Loft {
    Axis axis = Axis::Z;
    int sides = 6;  // Four make a box.
    std::vector<Ring> rings;
    Material material;
    bool faceted = false;  // Lit face by face, not as a smooth shape.
    Vec3 turn = {};        // Pitch, yaw and roll of the finished loft about the figure's origin.
};

// How one bone is bent. A positive pitch tips what is above the pivot forward, and so swings a hanging limb back.
struct Joint {
    Vec3 angles;
    Vec3 shift = {};
    float scale = 1;
};
using Stance = std::vector<Joint>;  // By bone.

// The value at `t`, from 0 to 1, on the line through some evenly spaced keys.
float Track(float t, std::initializer_list<float> keys);
// The sine of a number of whole turns.
float Wave(float turns);

class Figure {
public:
    static constexpr int kRoot = 0;

    int AddBone(int parent, Vec3 pivot);
    void Add(int bone, Loft loft);

    // Adds a clip's frames. `bend` is given a straight stance and the time, which ends at 1, or just before it in a
    // loop.
    using Bend = std::function<void(Stance&, float t)>;
    void Loop(Clip clip, const Bend& bend) { AddFrames(clip, clip.count, bend); }
    void Once(Clip clip, const Bend& bend) { AddFrames(clip, clip.count - 1, bend); }

    // A figure without clips gets one straight frame.
    kit::Mesh Build() const;

private:
    struct Bone {
        int parent;
        Vec3 pivot;
    };
    struct Piece {
        int bone;
        Loft loft;
    };

    void AddFrames(Clip clip, int steps, const Bend& bend);
    Vec3 Place(Vec3 point, int bone, const Stance& stance) const;

    std::vector<Bone> bones_{{-1, {}}};
    std::vector<Piece> pieces_;
    std::vector<Stance> frames_;
};

}  // namespace sample::shapes
