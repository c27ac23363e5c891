// The fixture for tests of entities: small models in the hall, with the eye looking east at them.
#pragma once

#include "core/host_state.h"
#include "kit/mesh.h"
#include "scene/variables.h"
#include "tests/render/render_test.h"

class EntityTest : public RenderTest {
protected:
    static constexpr Vec3 kAhead = {64, 0, 64};
    static constexpr kit::Color kRed = {200, 0, 0};
    static constexpr kit::Color kGreen = {0, 200, 0};
    static constexpr kit::Color kBlue = {0, 0, 200};

    EntityTest() { realtime = 10; }

    static kit::IndexedImage Plain(kit::Color color) { return {8, 8, kit::NearestIndex(color)}; }

    // With a black corner, without which the loader would take the whole skin for background.
    static kit::IndexedImage Skin(uint8_t index) {
        kit::IndexedImage skin(16, 16, index);
        skin.at(0, 0) = 0;
        return skin;
    }
    static kit::IndexedImage Skin(kit::Color color) { return Skin(kit::NearestIndex(color)); }

    // 16 units on a side.
    static kit::Mesh Cube(kit::Color color) {
        kit::Mesh mesh = kit::BoxMesh(Splat(-8), Splat(8));
        mesh.skins = {Skin(color)};
        return mesh;
    }

    entity_t& AddModel(const std::string& name, const kit::Bytes& file, Vec3 origin = kAhead) const {
        Put(name, file);
        return AddEntity(name, origin);
    }

    entity_t& AddCube(kit::Color color, Vec3 origin = kAhead, const std::string& name = "progs/cube.mdl") const {
        return AddModel(name, kit::MdlFile(Cube(color)), origin);
    }

    // Moves both clocks.
    static void Pass(double seconds) {
        realtime += seconds;
        cl.oldtime = cl.time;
        cl.time += seconds;
    }

    // Draws the view and gives the colour at a point of the world.
    static Color Seen(Vec3 point, std::string_view name = {}) { return At(Render(name), point); }
};
