// The texture scripts and the model scripts.
#include "model/scripts.h"

#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::HasSubstr;

// Runs script text through the real loader. Records are numbered from 1 in the order of the text,
// and number 0 means no script, which is also what an unknown name gives.
class Scripts : public ModelTest {
protected:
    void LoadTextureScripts(const std::string& text) {
        Put("scripts/textures.txt", text);
        R_LoadTextureScripts();
    }

    static const TextureScript& Script(std::string_view name) { return R_TextureScript(R_FindTextureScript(name)); }
};

TEST_F(Scripts, TextureKeywordsFillTheRecord) {
    pictures.AddImages({"a", "f2", "glass", "grain"});
    // The bare word before Wall opens no record because no brace follows it. The first stage names
    // glass before glass is defined, so links have to be resolved after the whole text is read.
    LoadTextureScripts(R"(
        ignored Wall { MAP a anim 2 f1 f2 scroll -0.25 2 turb 3 4 turbvert 5 water water water nodraw mystery
                       detail grain 6 set ALPHA 0.5 set animtime 2 set other water stage glass smokefire 1 2 }
        glass { water }
        wall { map second })");
    // Names match without regard to case, and the first of two records with one name counts: the
    // map is a, not second.
    const TextureScript& wall = Script("WALL");
    EXPECT_EQ(pictures.NameOf(wall.map.texnum), "a");
    // The missing f1 keeps its place with texture 0, so f2 remains frame 1.
    EXPECT_EQ(std::tuple(wall.anim.size(), wall.anim[0].texnum, wall.animtime), std::tuple(2u, 0, 2.f));
    EXPECT_EQ(pictures.NameOf(wall.anim[1].texnum), "f2");
    EXPECT_EQ(std::tuple(wall.scroll_s, wall.turb, wall.turb_divisor, wall.turbvert, wall.alpha, wall.detail_scale),
              std::tuple(-0.25f, true, 4.f, 5.f, 0.5f, 6));
    EXPECT_TRUE(wall.smokefire && !wall.water) << "arguments are not keywords";

    const TextureScript& glass = R_TextureScript(wall.next_stage);
    EXPECT_TRUE(glass.water && !glass.has_map);
    // A record without a map keyword uses the picture of its own name.
    EXPECT_EQ(pictures.NameOf(glass.map.texnum), "glass");
    EXPECT_EQ(R_FindTextureScript("ignored"), 0);
}

TEST_F(Scripts, SenselessValuesSwitchTheirFeatureOff) {
    std::string frames;
    for (int i = 0; i < 25; i++) frames += " water";
    // Each record holds one odd value: a negative count, a zero divisor, a zero frame time, 25
    // frame names that are also a keyword, a count far above the names given, and an overlong
    // name. The last record also ends without a closing brace.
    LoadTextureScripts("a { anim -1 turb 1 0 } b { anim 1 f set animtime 0 } c { anim 25" + frames +
                       " } d { anim 2000000000 f } e { map " + std::string(5000, 'x') + " scroll nan");
    EXPECT_TRUE(Script("a").anim.empty() && !Script("a").turb);
    EXPECT_TRUE(Script("b").anim.empty());
    // The list stops at its limit, and no frame name may be taken for the water keyword.
    EXPECT_TRUE(Script("c").anim.size() == kMaxScriptAnimFrames && !Script("c").water);
    // One name before the brace gives one frame, whatever the count claims.
    EXPECT_EQ(Script("d").anim.size(), 1u);
    EXPECT_TRUE(Script("e").has_map && Script("e").scroll_s == 0);
}

TEST_F(Scripts, StageLoopsAreCut) {
    LoadTextureScripts("a { stage b } b { stage c } c { stage a } self { stage self } lost { stage nowhere }");
    // a, b and c are records 1, 2 and 3. The link from c back to a would close the circle, so that
    // one becomes 0 and drawing the stages comes to an end.
    EXPECT_EQ(std::tuple(Script("a").next_stage, Script("b").next_stage, Script("c").next_stage), std::tuple(2, 3, 0));
    EXPECT_EQ(std::tuple(Script("self").next_stage, Script("lost").next_stage), std::tuple(0, 0));
}

TEST_F(Scripts, RecordsBeyondTheTableAreRefused) {
    std::string text;
    for (int i = 1; i < 600; i++) text += std::to_string(i) + " { } ";
    LoadTextureScripts(text);
    EXPECT_THAT(Printed(), HasSubstr("Too many scripts"));
    // Names equal record numbers here. 511 is the last to fit, as number 0 is reserved; later ones
    // are not found.
    EXPECT_EQ(std::tuple(R_FindTextureScript("511"), R_FindTextureScript("512")), std::tuple(511, 0));
}

// Loading the world meets the texture Floor, whose script loads tuft.bsp in the middle of it, and
// that map has the same texture again. The inner load must leave the outer one's state alone.
TEST_F(Scripts, GrassLoadsInsideAMapsLoadWithoutDisturbingIt) {
    Put("tuft.bsp", TinyMap(30).File());  // has the scripted texture too
    Put("tuft.mdl", TinyMdl());
    LoadTextureScripts(
        "floor { grass tuft.bsp 0.5 grass2 maps/test.bsp 1 stage b } b { grass tuft.mdl 1 grass2 no 1 }");

    const model_t& world = LoadWorld(TinyMap().File());
    const TextureScript& floor = R_TextureScript(world.textures[0]->script);
    EXPECT_TRUE(floor.grass.model->version30);
    // The second grass names the very map being loaded, so it gets no model.
    EXPECT_EQ(floor.grass2.model, nullptr);
    EXPECT_EQ(R_TextureScript(floor.next_stage).grass.model->type, ModelType::Alias);
    EXPECT_EQ(R_TextureScript(floor.next_stage).grass2.model, nullptr);
    EXPECT_FALSE(world.version30);
    // Each lighting byte holds its own index, and the face starts at 2 in version 29 but at 6 in
    // version 30. A 2 proves that the world kept its own version and samples.
    EXPECT_EQ(world.surfaces[0].samples[0], 2);
}

TEST_F(Scripts, ModelScriptsApplyToEveryKindOfModel) {
    Put("scripts/models.txt", R"(
        A.MDL { corona 40 USE_FIRE2 glow 1 1 1 noshadown fullbright effects 1 2 3 effects 4 8 5 flags 1 flags 2 }
        progs/gib1.mdl { use_sun }
        maps/test.bsp { use_light })");
    // Scripts are read before the models, as they take effect when a model loads.
    R_LoadModelScripts();

    const model_t& a = Load("a.mdl", TinyMdl());
    // Repeated lines add up bit by bit, 1 | 4 = 5, 2 | 8 = 10 and flags 1 | 2 = 3, while the third
    // number of effects is replaced by the last, 5.
    EXPECT_EQ(std::tuple(a.corona_size, a.script_effects, a.script_effects2, a.script_effect, a.flags.bits()),
              std::tuple(40, 5, 10, 5, 3u));
    EXPECT_TRUE(a.fullbright && !a.noshadow);
    EXPECT_EQ(a.effect, ModelEffect::Scripted);
    using enum ModelEffect;
    EXPECT_TRUE(a.HasEffect(Missile) && a.HasEffect(Lux) && a.HasEffect(ScriptEffects) && !a.HasEffect(Sun));

    const model_t& gib = Load("progs/gib1.mdl", TinyMdl());
    // A script that adds only use_sun leaves the effect given by the name and the flags from the
    // file in place.
    EXPECT_TRUE(gib.HasEffect(Gib) && gib.HasEffect(Sun) && !gib.HasEffect(ScriptEffects));
    EXPECT_EQ(gib.flags, ModelFlag::Rotate);

    LoadWorld(TinyMap().File());
    // What a script gives to a map reaches its inline models too.
    EXPECT_TRUE(Mod_LoadByName("*1", true)->HasEffect(Light));
}

}  // namespace
