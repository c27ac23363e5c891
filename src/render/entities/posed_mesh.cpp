// Chooses the frames and the skin of an MDL or MD2 entity, and blends and lights its vertices.
#include "render/entities/posed_mesh.h"

#include <vector>

#include "core/console.h"
#include "core/host_state.h"
#include "core/math.h"
#include "model/model.h"
#include "render/entities/blending.h"
#include "render/entities/player_skins.h"
#include "render/entities/shading.h"
#include "render/variables.h"
#include "scene/client_state.h"

namespace {

// Turns an entity's frame number into two poses and a fraction between them, blends and lights the
// vertices into one shared buffer, and returns a mesh that points into it. Both setup functions
// refill that buffer, so two meshes cannot be held at once. An MDL has one scale for the whole
// model and frames that may hold several timed poses, while an MD2 has a scale for each frame.
constexpr float kFrameSeconds = 0.1f;

// Kept between calls so that its memory is used again: clearing drops the vertices but not the
// capacity.
std::vector<Vertex> posed_vertices;

int IndexOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

int CheckedFrame(int frame, int count, const char* drawer) {
    const int checked = IndexOrFirst(frame, count);
    if (checked != frame) Con_DevPrintf("%s: no such frame %d\n", drawer, frame);
    return checked;
}

// Which of `count` things, that take turns by the client's clock, has its turn now.
int TurnNow(float seconds_each, int count) {
    // With 0.5 seconds each and 3 things, a time of 2 gives 4 turns, and the remainder of 1 picks
    // the second thing.
    return IndexOrFirst(ToInt(std::fmod(cl.time / seconds_each, count)), count);
}

PoseBlend ChoosePoses(entity_t& entity, const aliasheader_t& header) {
    const AliasFrame& frame =
        header.frames[CheckedFrame(entity.frame, header.frames.size(), "GL_DrawAliasBlendedFrameShell")];
    const AliasFrame& last = header.frames[header.frames.size() - 1];
    // A frame with a single pose has no rhythm of its own, so its blend takes the usual 0.1
    // seconds.
    const float interval = frame.numposes > 1 ? frame.interval : kFrameSeconds;
    // Poses are numbered on through the frames, so the end of the last frame is the number of them
    // all: if it starts at 10 and holds 4, there are 14.
    return R_BlendPoses(entity, frame.firstpose + TurnNow(interval, frame.numposes), last.firstpose + last.numposes,
                        realtime, R_GameSpeed() / interval, cl.paused);
}

Vec3 Unpack(PackedVertex vertex, const Md2Frame& frame) {
    return Multiply(vertex.Position(), frame.scale) + frame.translate;
}

}  // namespace

PosedMesh R_SetupAliasFrame(entity_t& entity, const MeshShading& shading, float alpha) {
    const int player_skin = R_PlayerSkin(entity);
    const aliasheader_t& header = Mod_AliasHeader(*entity.model);
    const PoseBlend blend = ChoosePoses(entity, header);
    const std::span<const PackedVertex> from = header.Pose(blend.from);
    const std::span<const PackedVertex> to = header.Pose(blend.to);

    posed_vertices.clear();
    for (int i = 0; i < header.texcoords.size(); ++i) {
        // Both poses share the header's scale, so they can be blended while still packed and
        // scaled once afterwards.
        const Vec3 steps = Lerp(from[i].Position(), to[i].Position(), blend.fraction);
        posed_vertices.push_back({Multiply(steps, header.scale) + header.scale_origin, header.texcoords[i],
                                  shading.Shade(from[i].normal, to[i].normal, blend.fraction, 1, alpha)});
    }

    const AliasSkin& skin = header.skins[IndexOrFirst(entity.skinnum, header.skins.size())];
    // The texture and its mask are taken from the same slot, so that the self-lit texels match the
    // skin being shown.
    const int slot = TurnNow(kFrameSeconds, kSkinSlots);
    return {.commands = header.commands.Slice(0, header.commands.size()),
            .vertices = posed_vertices,
            .triangles = header.numtris,
            .texture = player_skin != 0 ? player_skin : skin.texnum[slot],
            .fullbright_mask = skin.fullbright[slot]};
}

PosedMesh R_SetupZ2AliasFrame(entity_t& entity, const MeshShading& shading) {
    const Md2Header& header = Mod_Md2Header(*entity.model);
    const int frame = CheckedFrame(entity.frame, header.frames.size(), "R_SetupZ2AliasFrame");
    // By the client's clock, which stands still in a pause, and so does the blend.
    const PoseBlend blend = R_BlendPoses(entity, frame, header.frames.size(), cl.time, 1 / kFrameSeconds, false);
    const std::span<const PackedVertex> from = header.Vertices(blend.from);
    const std::span<const PackedVertex> to = header.Vertices(blend.to);

    posed_vertices.clear();
    // A position is shared by index and paired here with a texture coordinate, so the same
    // position may be posed more than once.
    for (const auto& [texcoord, i] : header.draw_vertices) {
        // Each frame has its own scale and offset, so both ends must be unpacked before they are
        // blended.
        const Vec3 start = Unpack(from[i], header.frames[blend.from]);
        const Vec3 end = Unpack(to[i], header.frames[blend.to]);
        const Color color = shading.Shade(from[i].normal, to[i].normal, blend.fraction, r_ambient2.value, entity.alpha);
        posed_vertices.push_back({Lerp(start, end, blend.fraction), texcoord, color});
    }

    // Tested before the lookup, because IndexOrFirst returns 0 even for an empty list.
    const int skins = header.skins.size();
    return {.commands = header.commands.Slice(0, header.commands.size()),
            .vertices = posed_vertices,
            .triangles = header.numtris,
            .texture = skins == 0 ? 0 : header.skins[IndexOrFirst(entity.skinnum, skins)]};
}
