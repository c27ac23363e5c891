// Animated meshes and sprites, and the model files made of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/vec3.h"
#include "kit/bytes.h"
#include "kit/image.h"

namespace kit {

struct TexCoord {
    float s = 0;  // From 0 to 1 across the skin.
    float t = 0;  // From 0 to 1 down the skin.
};

struct Pose {
    std::string name;
    std::vector<Vec3> positions;  // One for each vertex.
};

// One member, or a group whose members take turns by the clock.
template <typename Member>
struct Cycle {
    std::vector<Member> members;
    float interval = 0.1f;  // Seconds a member.

    Cycle(Member single) : members{std::move(single)} {}
    Cycle(std::vector<Member> group, float seconds) : members(std::move(group)), interval(seconds) {}
};

// Normals are smooth wherever triangles share a vertex.
struct Mesh {
    std::vector<TexCoord> vertices;
    std::vector<std::array<int, 3>> triangles;  // Anticlockwise as seen from outside.
    std::vector<Cycle<Pose>> frames;            // Only MDL has groups: elsewhere each pose becomes a frame.

    std::vector<Cycle<IndexedImage>> skins;  // MDL: one at least, all of one size.
    int flags = 0;                           // MDL: trails and spinning.
    bool random_sync = false;                // MDL: entities play their groups out of step.

    std::vector<std::string> skin_names;  // MD2: the skins' images. MD3: the surface's shaders.
    std::string name = "body";            // MD3: the surface's name, as ".skin" files give it.
};

// A box of one frame with a plain 8 by 8 skin, which every side shows whole.
Mesh BoxMesh(Vec3 mins, Vec3 maxs, uint8_t color = 15);

// The writers throw std::invalid_argument for a mesh whose parts do not fit together.
Bytes MdlFile(const Mesh& mesh);
Bytes Md2File(const Mesh& mesh);
Bytes Md3File(const std::vector<Mesh>& surfaces);  // All with the same number of poses.

struct Sprite {
    enum class Kind { FacesViewer = 2, Oriented = 3 };

    std::vector<Cycle<IndexedImage>> frames;  // Each picture is centred on the entity.
    Kind kind = Kind::FacesViewer;
    bool random_sync = false;
};

Bytes SpriteFile(const Sprite& sprite);

}  // namespace kit
