// Every format, cut at every length and with every word spoilt: a file is refused, or all of it can be used.
#include "model/alias.h"
#include "model/sprite.h"
#include "model/trace.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

// These read what the server and the renderer would, for the sanitizers to watch.
float UseMap(const model_t& map) {
    float sum = 0;
    for (const bspsurface_t& surface : map.ModelSurfaces()) {
        for (int i = 0; i < surface.numedges; i++) sum += Mod_SurfaceVertex(map, surface, i).x;
        // The last byte of the first layer, the furthest one that a single style of this size
        // needs.
        if (surface.samples) sum += surface.samples[surface.LightmapWidth() * surface.LightmapHeight() * 3 - 1];
    }
    for (const bspleaf_t& leaf : map.leafs) sum += IsLeafVisible(Mod_GetLeafVis(leaf, map), 1);
    for (const hull_t& hull : map.hulls) sum += Mod_TraceHull(hull, {200, 0, 90}, {0, 90, -90}).fraction;
    return sum + CL_TraceModelHull({map}, {200, 0, 90}, {}, {}, {0, 90, -90}).fraction;
}

float UseMdl(const aliasheader_t& header) {
    float sum = header.SkinPixels(header.skins.size() - 1).back();
    for (const AliasFrame& frame : header.frames) {
        // The last pose of a frame and the last vertex of a command lie where their counts end, so
        // reading them tests the counts as well as the starts.
        const auto pose = header.Pose(frame.firstpose + frame.numposes - 1);
        for (const MeshCommand& command : header.commands) sum += pose[command.first + command.count - 1].x;
    }
    return sum;
}

float UseMd2(const Md2Header& header) {
    float sum = 0;
    for (const Md2DrawVertex& vertex : header.draw_vertices) {
        sum += header.Vertices(header.frames.size() - 1)[vertex.index].x;
    }
    return sum;
}

float UseMd3(const Md3Header& header) {
    float sum = 0;
    for (const Md3Surface& surface : header.surfaces) {
        for (const int index : header.Indices(surface)) {
            sum += header.Positions(surface, header.numframes - 1)[index].x + header.TexCoords(surface)[index].s;
        }
    }
    return sum;
}

float Use(model_t& model) {
    if (model.type == ModelType::Brush) return UseMap(model);
    if (model.type == ModelType::Sprite) return Mod_SpriteHeader(model).FrameAt(1, 0.25).up;
    if (model.type == ModelType::Md3) return UseMd3(Mod_Md3Header(model));
    return model.alias_kind == AliasKind::Mdl ? UseMdl(Mod_AliasHeader(model)) : UseMd2(Mod_Md2Header(model));
}

struct Format {
    const char* name;
    Bytes (*file)();
};

// Loads a file, whole or damaged, under one fixed name. A load may end in a refusal or in a model
// that Use can read to its ends; nothing else is accepted.
class Damage : public ModelTest, public testing::WithParamInterface<Format> {
protected:
    bool Loads(ByteSpan file) {
        // Forgets the model of the previous round. The name stays the same, so the old model could
        // otherwise come back in place of the new bytes.
        ClearMemory();
        Cache_Flush();
        Put("subject", file);
        try {
            model_t* const model = Mod_LoadByName("subject", false);
            // Loading alone is not enough, since a wrong offset may do harm only when the data is
            // used. The member is volatile so that the compiler cannot drop these reads.
            if (model) sum_ = Use(*model);
            return model != nullptr;
        } catch (const FatalError& error) {
            // A fatal refusal is fine, but one that names an allocation means that a number from
            // the file was used as a size before it was checked.
            EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("Alloc"))) << "a count was trusted";
        } catch (const HostError&) {
        }
        return false;
    }

private:
    volatile float sum_ = 0;
};

TEST_P(Damage, AShortFileIsRefused) {
    const Bytes file = GetParam().file();
    // The whole file has to load, or the refusals below would prove nothing.
    ASSERT_TRUE(Loads(file));
    for (size_t size = 0; size < file.size(); size++) ASSERT_FALSE(Loads(ByteSpan(file).first(size))) << size;
}

TEST_P(Damage, ASpoiltWordIsRefusedOrHarmless) {
    const Bytes file = GetParam().file();
    // Steps of two bytes reach 16-bit fields as well as 32-bit ones, and the bound keeps the four
    // patched bytes inside the file.
    for (size_t position = 0; position + 4 <= file.size(); position += 2) {
        // Zero, minus one, a small number, both ends of the integer range and the largest finite
        // float. The result is ignored, since refusal and success are both right here.
        for (const int value : {0, -1, 3, INT32_MAX, INT32_MIN, 0x7F7FFFFF}) Loads(Patched(file, position, value));
    }
}

Bytes LiquidMap() {
    TinyMap map(30);
    map.SetTextures({{"*water", 16, 16, -1}});
    map.texinfo.PatchI32(36, 1);
    return map.File();
}

INSTANTIATE_TEST_SUITE_P(Formats, Damage,
                         testing::Values(Format{"Map29", [] { return TinyMap().File(); }},
                                         Format{"Map30", [] { return TinyMap(30).File(); }},
                                         Format{"Map30Liquid", LiquidMap}, Format{"Mdl", TinyMdl},
                                         Format{"Md2", TinyMd2}, Format{"Md3", TinyMd3}, Format{"Sprite", TinySprite}),
                         [](const auto& format) { return format.param.name; });

}  // namespace
