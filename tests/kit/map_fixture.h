// Compiles maps with the kit and reads them back through the engine's loader.
#pragma once

#include <vector>

#include "kit/map.h"
#include "model/model.h"
#include "model/trace.h"
#include "tests/support/core_test.h"

// Takes a map from the kit's compiler through files into the engine's loader, and gives tests the
// means to question the result. Load() comes first, and the other helpers work on the model it
// returns. Points are classified through the hulls, faces through their corners and planes, and
// sight through the leaves.
class CompiledMapTest : public CoreTest {
protected:
    CompiledMapTest() { Mod_Init(); }

    const model_t& Load(const kit::Map& map) {
        const kit::CompiledMap files = kit::Compile(map);
        // A new name for each load keeps the engine from answering with a map it already knows.
        const std::string name = "maps/made" + std::to_string(++loads_);
        Put(name + ".bsp", files.bsp);
        if (!files.lit.empty()) Put(name + ".lit", files.lit);
        Mod_FlagAllForReload();
        return *Mod_LoadWorld(name + ".bsp", true);
    }

    static Contents ContentsAt(const model_t& model, Vec3 point, int hull = 0) {
        return SV_HullPointContents(model.hulls[hull], model.hulls[hull].firstclipnode, point);
    }

    static std::vector<Vec3> Corners(const model_t& model, const bspsurface_t& surface) {
        std::vector<Vec3> corners;
        for (int i = 0; i < surface.numedges; ++i) corners.push_back(Mod_SurfaceVertex(model, surface, i));
        return corners;
    }

    static Vec3 Normal(const bspsurface_t& surface) {
        // A face on the back of its plane looks the other way, so the plane's normal is turned
        // round.
        return surface.flags.has(SurfaceFlag::PlaneBack) ? -surface.plane->normal : surface.plane->normal;
    }

    // Whether a point lies on a surface, which must wind clockwise.
    static bool Covers(const model_t& model, const bspsurface_t& surface, Vec3 point) {
        constexpr float kSlack = 0.1f;
        if (std::abs(Dot(point, surface.plane->normal) - surface.plane->dist) > kSlack) return false;
        const std::vector<Vec3> corners = Corners(model, surface);
        Vec3 from = corners.back();
        for (const Vec3 to : corners) {
            // For a clockwise face this product points inwards. It is normalized so that the slack
            // is a distance and does not depend on the edge's length.
            if (Dot(point - from, Normalized(Cross(to - from, Normal(surface)))) < -kSlack) return false;
            from = to;
        }
        return true;
    }

    static const bspsurface_t& SurfaceAt(const model_t& model, Vec3 point) {
        for (const bspsurface_t& surface : model.ModelSurfaces()) {
            if (Covers(model, surface, point)) return surface;
        }
        throw std::runtime_error("no surface at " + kit::Key("", point).value);
    }

    static bool MaySee(const model_t& world, Vec3 from, Vec3 to) {
        // Leaf 0 is the solid one and has no bit, so leaf 1 has bit 0. The target must therefore
        // not lie in leaf 0.
        const int bit = static_cast<int>(Mod_PointInLeaf(to, &world) - world.leafs.data()) - 1;
        return IsLeafVisible(Mod_GetLeafVis(*Mod_PointInLeaf(from, &world), world), bit);
    }

private:
    int loads_ = 0;
};
