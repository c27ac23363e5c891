// Animates the light styles, finds the surfaces that dynamic lights reach, and samples the lightmaps.
#include "render/light.h"

#include <algorithm>
#include <optional>

#include "model/model.h"
#include "render/variables.h"
#include "render/world/visibility.h"
#include "scene/client_state.h"
#include "scene/lights.h"
#include "scene/view.h"

std::array<int, 256> r_style_values;

namespace {

// Holds from R_ResetLights until R_AnimateLights first gives a style its own value.
constexpr int kUnsetStyleValue = 264;
constexpr int kStyleStepsPerSecond = 10;
// An 'a' is dark, 'm' gives 12 * 25 = 300 and 'z' gives 625. Normal brightness, 256, lies between
// 'k' and 'l'.
constexpr int kStyleValuePerLetter = 25;
constexpr float kLightPointReach = 2048;

// Counts the lights marked through visibility rows, so that each tests a surface once.
int light_visit = 0;

struct SurfacePoint {
    float s;
    float t;
};

// In texels from the corner of the surface's lightmap.
SurfacePoint OnSurface(const bspsurface_t& surface, Vec3 point) {
    const auto& axes = surface.texinfo->vecs;
    return {axes[0].Project(point) - static_cast<float>(surface.texturemins[0]),
            axes[1].Project(point) - static_cast<float>(surface.texturemins[1])};
}

// The squared distance from a light that is `height` over the surface's plane to the surface's extents, which are
// taken to be `margin` longer.
float SquaredDistance(const bspsurface_t& surface, Vec3 origin, float height, int margin) {
    // The height must carry the sign of the plane's own side, even for a surface that faces the
    // other way, or the foot would not land on the plane.
    const SurfacePoint foot = OnSurface(surface, origin - surface.plane->normal * height);
    const float s = foot.s - std::clamp(foot.s, 0.0f, static_cast<float>(surface.extents[0] + margin));
    const float t = foot.t - std::clamp(foot.t, 0.0f, static_cast<float>(surface.extents[1] + margin));
    // A light 30 over the plane and 40 past one edge gives 900 + 1600 = 2500. Callers want less
    // than the squared radius, so a radius of 50 just misses.
    return height * height + s * s + t * t;
}

void Mark(bspsurface_t& surface, uint32_t bit) {
    // Bits left from an earlier frame are dropped at the first mark of a new one, so no pass has
    // to clear all surfaces. They mean something only while dlightframe matches the frame count.
    if (surface.dlightframe != r_view.framecount) {
        surface.dlightframe = r_view.framecount;
        surface.dlightbits = 0;
    }
    surface.dlightbits |= bit;
}

bool IsWithinReach(const bspleaf_t& leaf, Vec3 origin, float reach) {
    for (int axis = 0; axis < 3; ++axis) {
        // Compares the leaf's box with a cube round the light. This only weeds out far leaves; the
        // surfaces are measured one by one afterwards.
        if (leaf.mins[axis] > origin[axis] + reach || leaf.maxs[axis] < origin[axis] - reach) return false;
    }
    return true;
}

void MarkLeafSurfaces(const bspleaf_t& leaf, Vec3 origin, float reach, uint32_t bit) {
    constexpr float kMostBehind = -0.25f;
    for (bspsurface_t* surface : leaf.marksurfaces) {
        // Several leaves can list the same surface.
        if (surface->lightvisit == light_visit) continue;
        surface->lightvisit = light_visit;
        const float height = surface->plane->DistanceTo(origin);
        // The surface faces against its plane's normal when PlaneBack is set, so the sign is
        // turned to tell front from back. A light up to a quarter unit behind still counts.
        const float in_front = surface->flags.has(SurfaceFlag::PlaneBack) ? -height : height;
        if (in_front >= kMostBehind && SquaredDistance(*surface, origin, height, kLuxelSize) < reach * reach) {
            Mark(*surface, bit);
        }
    }
}

// Only what the light's leaf can see is marked, which keeps light from shining through walls into other rooms.
void R_MarkLightsByVis(const dlight_t& light, uint32_t bit, model_t& model) {
    const bspleaf_t* const source = Mod_PointInLeaf(light.origin, &model);
    // Without a visibility row the walk down the tree takes over. It uses the plain radius, not
    // the doubled one, and does not ask which way a surface faces.
    if (!source || source->compressed_vis.empty()) {
        R_MarkLights(light.origin, light.radius, bit, *model.headnode);
        return;
    }
    // A new number for each light, or surfaces visited for the last one would be skipped.
    ++light_visit;
    const float reach = 2 * light.radius;
    const std::span<const uint8_t> row = Mod_GetLeafVis(*source, model);
    for (int i = 0; i < model.numleafs; ++i) {
        if (!IsLeafVisible(row, i)) continue;
        // Rows leave out leaf 0, the shared solid one, so bit 0 stands for leaf 1.
        const bspleaf_t& leaf = model.leafs[i + 1];
        // Relies on the view's visible leaves having been marked already for this scene.
        if (R_IsMarkedVisible(leaf) && leaf.contents != Contents::Solid && IsWithinReach(leaf, light.origin, reach)) {
            MarkLeafSurfaces(leaf, light.origin, reach, bit);
        }
    }
}

// The light at a point within the surface's extents, blended from the four luxels round it.
Vec3 SampleLightmap(const bspsurface_t& surface, int s, int t) {
    if (!surface.samples) return {};
    const int width = surface.LightmapWidth();
    const int height = surface.LightmapHeight();
    const int left = s / kLuxelSize;
    const int top = t / kLuxelSize;
    // In the last column or row the neighbour is the luxel itself, which keeps the blend from
    // reading into the next row or past the map.
    const int right = std::min(left + 1, width - 1);
    const int bottom = std::min(top + 1, height - 1);
    // With luxels of 16 texels, an s of 40 lies in luxel 2 and is blended half and half with luxel
    // 3.
    const float across = static_cast<float>(s % kLuxelSize) / kLuxelSize;
    const float down = static_cast<float>(t % kLuxelSize) / kLuxelSize;

    Vec3 light;
    const uint8_t* samples = surface.samples;
    const auto luxel = [&](int x, int y) {
        const uint8_t* rgb = samples + (y * width + x) * 3;
        return Vec3{static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2])};
    };
    for (const uint8_t style : surface.styles) {
        // The list of styles ends at the first unused entry.
        if (style == kNoLightStyle) break;
        const Vec3 upper = Lerp(luxel(left, top), luxel(right, top), across);
        const Vec3 lower = Lerp(luxel(left, bottom), luxel(right, bottom), across);
        light += Lerp(upper, lower, down) * (static_cast<float>(r_style_values[style]) / kNormalStyleValue);
        // Each style has a whole lightmap of its own, three bytes to a luxel, and they follow one
        // another in the order of the styles.
        samples += width * height * 3;
    }
    return light;
}

// The light of the first surface on a line that has a lightmap, or none when the line meets none.
std::optional<Vec3> R_RecursiveLightPoint(const BspElement& element, Vec3 start, Vec3 end) {
    if (element.IsLeaf()) return std::nullopt;
    const bspnode_t& node = element.AsNode();
    const float from = node.plane->DistanceTo(start);
    const float to = node.plane->DistanceTo(end);
    const bool behind = from < 0;
    // When both ends lie on one side, the line cannot meet this node's surfaces, and only that
    // child is searched.
    if (behind == (to < 0)) return R_RecursiveLightPoint(*node.children[behind], start, end);

    // The ends lie on different sides here, so the divisor is not zero. Distances of 96 and -32
    // put the crossing at 96 / 128 = 0.75 of the way.
    const Vec3 crossing = Lerp(start, end, from / (from - to));
    // The near part goes first, then the surfaces on this plane, then the far part, so the answer
    // is the hit closest to the start.
    if (const auto light = R_RecursiveLightPoint(*node.children[behind], start, crossing)) return light;
    for (const bspsurface_t& surface : node.surfaces) {
        if (surface.flags.has(SurfaceFlag::Tiled)) continue;
        const SurfacePoint point = OnSurface(surface, crossing);
        const int s = ToInt(point.s);
        const int t = ToInt(point.t);
        if (s >= 0 && t >= 0 && s <= surface.extents[0] && t <= surface.extents[1])
            return SampleLightmap(surface, s, t);
    }
    return R_RecursiveLightPoint(*node.children[!behind], crossing, end);
}

}  // namespace

void R_ResetLights() {
    r_style_values.fill(kUnsetStyleValue);
    light_visit = 0;
}

void R_AnimateLights() {
    const auto step = static_cast<unsigned>(ToInt(cl.time * kStyleStepsPerSecond));
    for (size_t style = 0; style < cl_lightstyles.size(); ++style) {
        const std::string& letters = cl_lightstyles[style].map;
        // At a time of 1.5 the step is 15, which in the string "am" picks letter 15 % 2 = 1, the
        // 'm', for 300. Characters that sort before 'a' count as dark.
        r_style_values[style] = letters.empty()
                                    ? kNormalStyleValue
                                    : std::max(letters[step % letters.size()] - 'a', 0) * kStyleValuePerLetter;
    }
}

void R_PushDlights() {
    for (int i = 0; i < kMaxDlights; ++i) {
        // The world model must be loaded, as it is dereferenced for each live light.
        if (cl_dlights[i].IsLive(cl.time)) R_MarkLightsByVis(cl_dlights[i], DlightBit(i), *cl.worldmodel);
    }
}

void R_MarkLights(Vec3 origin, float radius, uint32_t bit, BspElement& element) {
    if (element.IsLeaf()) return;
    bspnode_t& node = element.AsNode();
    const float height = node.plane->DistanceTo(origin);
    if (std::abs(height) <= radius) {
        for (bspsurface_t& surface : node.surfaces) {
            if (SquaredDistance(surface, origin, height, 0) < radius * radius) Mark(surface, bit);
        }
    }
    // A light within its radius of the plane goes down both sides. At a height of 80 with a radius
    // of 50, only the front child is searched.
    if (height >= -radius) R_MarkLights(origin, radius, bit, *node.children[0]);
    if (height <= radius) R_MarkLights(origin, radius, bit, *node.children[1]);
}

Vec3 R_LightPoint(Vec3 point) {
    const model_t* const world = cl.worldmodel;
    if (!world || world->lightdata.empty()) return Splat(255);
    const Vec3 below = point - Vec3{0, 0, kLightPointReach};
    // When no lit surface is found within 2048 units below, r_ambient alone remains.
    return Splat(r_ambient.value) + R_RecursiveLightPoint(*world->headnode, point, below).value_or(Vec3{});
}
