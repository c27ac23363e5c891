// The map entities that the engine spawns and runs by itself.
#include "core/host_state.h"
#include "kit/program/builtins.h"
#include "server/map_entities.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::ElementsAre;
using Numbers = Stream::Numbers;

class EngineEntitiesTest : public ServerTest {
protected:
    EngineEntitiesTest() {
        // The engine's effect models are all stood in for by the player model, so that precaching
        // them finds a file.
        for (const char* name : {"lux", "xlux", "infocam", "glare", "glow", "fm", "laserbeam", "sparkshower"}) {
            Put("progs/fx_" + std::string(name) + ".mdl", test_level::PlayerModel());
        }
    }

    // A box round the place where the player appears, or else elsewhere.
    void AddVolume(const std::string& classname, std::vector<kit::Key> keys = {}, Vec3 at = {}) {
        map.AddBrushEntity(classname, {kit::Box(at + Vec3{-32, -32, 8}, at + Vec3{32, 32, 72})}, std::move(keys));
    }

    // Returns the first entity of that class, or null. Freed entities are passed over, since one
    // may still carry its old class name.
    static edict_t* Find(std::string_view classname) {
        for (edict_t& entity : pr_edicts.in_use()) {
            if (!entity.free && entity.classname() == classname) return &entity;
        }
        return nullptr;
    }

    // Calls the touch function directly, with no physics and no overlap needed, so a test decides
    // exactly how often a touch happens.
    static void Touch(edict_t& entity, edict_t& toucher) { SV_RunFunction(entity.touch(), entity, toucher); }

    // Reads the models of the opaque statics back from the signon, in the order they were written.
    // The first number of each is an index into the model precache.
    static std::vector<std::string> StaticModels() {
        std::vector<std::string> names;
        for (const Numbers& fields : Stream(sv.signon.data).All(svc_spawnstatic)) {
            names.push_back(sv.model_precache.names()[ToInt(fields[0])]);
        }
        return names;
    }

    // Far enough from the place where the player appears that a volume here acts only when a test
    // touches it.
    static constexpr Vec3 kAside{200, 0, 0};
};

TEST_F(EngineEntitiesTest, SceneryGoesIntoTheSignonAndLeavesNoEntity) {
    program.Declare(Field<Float>{"alpha"});
    map.AddEntity("misc_model", {8, 16, 24}, {{"model", test_level::kPlayerModel}, {"skin", 2}});
    // For item_mdl the model's name comes from the message key.
    map.AddEntity("item_mdl", {}, {{"message", "progs/fx_fm.mdl"}});
    map.AddEntity("env_glow", {});
    map.AddEntity("light_drama", {});
    map.AddEntity("env_sound", {});
    map.AddEntity("play_ambient", {1, 2, 3}, {{"noise", "wind.wav"}});
    AddVolume("func_wall", {{"alpha", 0.5}});
    Start();

    const Stream signon(sv.signon.data);
    EXPECT_THAT(StaticModels(),
                ElementsAre(test_level::kPlayerModel, "progs/fx_fm.mdl", "progs/fx_glow.mdl", "progs/fx_glare.mdl"));
    // Model 3 follows the map and the wall's own brush model; then come frame, colormap, skin 2
    // and the pairs of origin and angle.
    EXPECT_EQ(signon.All(svc_spawnstatic)[0], (Numbers{3, 0, 0, 2, 8, 0, 16, 0, 24, 0}));
    // A see-through static has its own message, which ends with the opacity as a byte: 0.5 * 255
    // is cut to 127.
    EXPECT_THAT(signon.All(svc_spawnstatic_alpha), ElementsAre(Numbers{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 127}));
    // The place comes first, then sound 1, full volume, and the attenuation times 64: 3 * 64 =
    // 192.
    EXPECT_THAT(signon.All(svc_spawnstaticsound), ElementsAre(Numbers{1, 2, 3, 1, 255, 192}));
    // What is left is the world and the one player slot.
    EXPECT_EQ(ED_Census().active, 2);
}

TEST_F(EngineEntitiesTest, TheGamesFunctionsComeFirstAndMarkersComeBesides) {
    // The variables are static so that they outlive the test body in which they are registered.
    static cvar_t angels{"mod_cityofangels", "7"};
    static cvar_t showlight{"mod_showlight", "1"};
    Cvar_RegisterVariables({&angels, &showlight});
    AddVolume("func_healer");
    for (const char* name : {"light", "light_fluoro", "path_corner", "env_sound"}) map.AddEntity(name, {});
    // Each function adds one, so frags tells how many of them ran on an entity. There is none
    // named light or env_sound, yet both of those get calls.
    for (const char* name : {"func_healer", "light_fluoro", "monster_dog"}) Define(name, [] { self->frags += 1; });
    Start();

    // The game has its own func_healer, so the engine does not add its touch.
    EXPECT_FALSE(Find("func_healer")->touch());
    EXPECT_EQ(Find("light")->frags(), 2);
    EXPECT_EQ(Find("light_fluoro")->frags(), 1);
    EXPECT_EQ(Find("env_sound")->frags(), 1);
    EXPECT_THAT(StaticModels(), ElementsAre("progs/fx_lux.mdl", "progs/fx_lux.mdl"));
}

TEST_F(EngineEntitiesTest, TheSecondProgramSpawnsAndTakesOverBehaviours) {
    {
        // While this builder lives, Define adds to it. The block ends it before the server starts,
        // and its result lies ready as clogic.dat.
        ProgramBuilder clogic;
        Define("oddity", [] { self->frags = globals.time; });
        // The name is touch_ and the class name; that is how the second program takes over the
        // touch of a class.
        Define("touch_func_healer", [] {
            self->frags += 1;
            If(other, [] { other->health = self->health + globals.time; });
        });
        Put("clogic.dat", clogic.Build());
    }
    map.AddEntity("oddity", {});
    AddVolume("func_healer", {{"health", 500}});
    Start();
    // The function ran while the level loaded, when the clock stood at 1.
    EXPECT_EQ(Find("oddity")->frags(), 1);

    // The second program runs with globals of its own, so the pointer must be back on the first
    // program's when the touch returns.
    const float* const globals_of_progs = pr_globals.words;
    edict_t& patient = AddEntity({});
    sv.time = 7;
    Touch(*Find("func_healer"), patient);
    // 500 from the volume's key plus the time, 7: both the entity's fields and the clock reach the
    // second program.
    EXPECT_EQ(patient.health(), 507);
    EXPECT_EQ(pr_globals.words, globals_of_progs);

    // A think has the world as other, and still reaches the game's function.
    edict_t& healer = *Find("func_healer");
    // The world counts as false in the If above, so this adds to frags and heals nobody.
    Touch(healer, pr_edicts.world());
    EXPECT_EQ(healer.frags(), 2);
}

TEST_F(EngineEntitiesTest, APlayerClimbsHealsAndRearmsInHiddenVolumes) {
    // The three volumes lie over each other around the player, who touches them all in the same
    // frames.
    AddVolume("func_ladder");
    AddVolume("func_healer", {{"health", 103}});
    AddVolume("func_ammo", {{"shells", 2}, {"nails", 1}});
    Start();
    ScriptedClient& client = Join();
    Frames(10);

    const edict_t& player = client.player();
    EXPECT_EQ(player.movetype(), MoveType::Hover);
    // Healing starts at 100 and stops at the volume's own health.
    EXPECT_EQ(player.health(), 103);
    EXPECT_EQ((Numbers{player.shells(), player.nails(), player.rockets()}), (Numbers{2, 1, 0}));
    // The volumes work without being sent to the client.
    EXPECT_FALSE(Stream(client.datagram).updates.contains(Find("func_ladder")->number));
}

TEST_F(EngineEntitiesTest, VolumesPushAndCarry) {
    AddVolume("func_forcefield", {}, kAside);
    AddVolume("func_conveyor", {{"move_dir", Vec3{0, 50, 0}}}, kAside);
    AddVolume("func_floor", {}, kAside);
    AddVolume("func_floormirror", {}, kAside);
    Start();
    edict_t& thing = AddEntity({210, 0, 40});

    Touch(*Find("func_forcefield"), thing);
    // The middle of the volume is {200, 0, 40}, so the push is the offset from it, {10, 0, 0},
    // with a lift of 20.
    EXPECT_THAT(thing.velocity(), IsAt({10, 0, 20}));

    thing.velocity() = {0, 0, -80};
    // The thing is still falling, so the conveyor has no lasting effect yet. The floor then stops
    // it and puts it on the ground, and the second touch of the conveyor carries it.
    Touch(*Find("func_conveyor"), thing);
    Touch(*Find("func_floor"), thing);
    EXPECT_EQ(thing.velocity(), Vec3{});
    // 72 is the top of the volume.
    EXPECT_NEAR(thing.origin().z, 72, 1);
    Touch(*Find("func_conveyor"), thing);
    EXPECT_EQ(thing.velocity(), (Vec3{0, 50, 0}));
    EXPECT_FALSE(thing.has(EntityFlag::OnGround));

    edict_t& image = *Find("func_floormirror");
    Touch(image, thing);
    // The image hangs one player height, 56 units, below the thing it copies.
    EXPECT_THAT(image.origin(), IsAt(thing.origin() - Vec3{0, 0, 56}));
    EXPECT_EQ(image.model_index(), thing.model_index());
}

TEST_F(EngineEntitiesTest, AWeakWallBecomesPushableAfterItsHealthAndOneTouches) {
    AddVolume("func_weakwall", {{"health", 2}}, kAside);
    Start();
    edict_t& wall = *Find("func_weakwall");
    edict_t& pusher = AddEntity({0, 0, 24});
    // With a health of 2 the wall holds through two touches and gives way on the third, so all
    // three rounds still begin with a fixed wall.
    for (int touch = 0; touch < 3; touch++) {
        EXPECT_EQ(wall.movetype(), MoveType::Push);
        Touch(wall, pusher);
    }
    EXPECT_EQ(wall.movetype(), MoveType::Bounce);
    Touch(wall, pusher);
    EXPECT_THAT(wall.velocity(), IsAt({100, 0, -12}));
}

TEST_F(EngineEntitiesTest, AHiddenRotorIsSolid) {
    AddVolume("func_rotate", {}, kAside);
    Start();
    EXPECT_EQ(Find("func_rotate")->model_index(), 0);
    // The line passes through the box, which spans x 168 to 232 and z 8 to 72. It must be stopped
    // even though the rotor has no model to show.
    EXPECT_EQ(SV_TraceLine({0, 0, 40}, {400, 0, 40}, TraceType::Normal, nullptr).ent, Find("func_rotate"));
}

TEST_F(EngineEntitiesTest, AVehicleCarriesItsRiderUpToTheWall) {
    AddVolume("func_vehicle1", {{"frags", 10}});
    Start();
    edict_t& vehicle = *Find("func_vehicle1");
    // The vehicle's top is at 72 and the rider's feet are 24 below its origin, so the rider hovers
    // one unit above. Without the ground flag that is not riding.
    edict_t& rider = AddEntity({0, 0, 97});
    Touch(vehicle, rider);
    EXPECT_EQ(vehicle.origin(), Vec3{});

    rider.set(EntityFlag::OnGround);
    const auto drive = [&](int touches) {
        while (touches-- > 0) {
            // Records where the rider was before each step, since no frame runs here to do it.
            rider.old_origin() = rider.origin();
            Touch(vehicle, rider);
        }
    };
    drive(100);
    // The box reaches 32 units ahead of its origin, so at about 470 its front is close to the wall
    // at 512, and further touches must not push it through.
    EXPECT_THAT(vehicle.origin(), IsAt({470, 0, 0}, 10));
    EXPECT_THAT(rider.origin(), IsAt({470, 0, 97}));

    // The vehicle goes where its rider looks, so turning round drives it back.
    rider.view_angles()[kYaw] = 180;
    drive(10);
    EXPECT_LT(vehicle.origin().x, 400);
}

TEST_F(EngineEntitiesTest, AHostageIsASoldierAndAHandicapScalesWhatTheGameSpawns) {
    static cvar_t handicap{"mod_handicap", "2"};
    Cvar_RegisterVariable(handicap);
    map.AddEntity("hostage_entity", {}, {{"skin", 3}});
    map.AddEntity("monster_army", {});
    for (const char* name : {"monster_army", "monster_enforcer"}) Define(name, [] { self->health = 30; });
    Start();
    // With no function of its own, the hostage is spawned by the soldier's. It keeps the plain 30
    // and loses its skin key, while the real soldier's health is doubled.
    EXPECT_EQ(Find("hostage_entity")->health(), 30);
    EXPECT_EQ(Find("hostage_entity")->skin(), 0);
    EXPECT_EQ(Find("monster_army")->health(), 60);
}

TEST_F(EngineEntitiesTest, RotorsTurnCarsSteerAndFloatsBob) {
    Start();
    edict_t& rider = AddEntity(kAside);
    const auto act = [&](EngineEntityKind kind, Vec3 work_vector = {}) -> edict_t& {
        edict_t& entity = AddEntity({0, 0, 100});
        // The kind is kept in the weapon field. Running the marker function makes the engine
        // choose the behaviour by it.
        entity.weapon() = static_cast<float>(kind);
        entity.angles()[kYaw] = 89;
        entity.view_angles() = entity.move_dir() = work_vector;
        SV_RunFunction(kEngineMarker, entity, rider);
        return entity;
    };
    // From yaw 89 the rotor comes to a quarter turn, which takes the offset {1, 2, 3} to {-2, 1,
    // 3} around {0, 0, 100}.
    EXPECT_THAT(act(EngineEntityKind::Rotor, {1, 2, 3}).origin(), IsAt({-2, 1, 103}));

    rider.view_angles()[kYaw] = 300;
    // From 89 to 300 it is 211 degrees upwards but 149 downwards, so the car steers down by one
    // degree.
    EXPECT_NEAR(act(EngineEntityKind::Car).angles()[kYaw], 88, 0.02);

    Run("temp1 10");
    sv.time = 7.854;  // A quarter of the swing.
    // At its highest the entity stands above the middle, 50, by the reach that temp1 gives: 50 +
    // 10 = 60.
    EXPECT_THAT(act(EngineEntityKind::Bobbing, {0, 0, 50}).origin(), IsAt({0, 0, 60}));
}

TEST_F(EngineEntitiesTest, ThinkersKeepThinkingAndLeaveTheWorldAlone) {
    const kit::Key model{"model", test_level::kPlayerModel};
    map.AddEntity("misc_fan", {0, 200, 100}, {model, {"angular_velocity", Vec3{0, 500, 0}}});
    map.AddEntity("misc_spark", {0, -200, 100}, {{"angles", Vec3{10, 10, 10}}});
    map.AddEntity("traffic_gen1", {200, 0, 100}, {model});
    Start();
    const int before = ED_Census().active;

    Frames(70);
    EXPECT_NEAR(Find("misc_fan")->angles()[kYaw], 40, 10.1);
    // The one entity more is a short-lived one from misc_spark. With that spawner's think stopped
    // below, the count falls back to where it was.
    EXPECT_EQ(ED_Census().active, before + 1);
    // Thinks run with the world as other, so a behaviour that moves its toucher must leave the
    // world as it is.
    EXPECT_EQ(pr_edicts.world().movetype(), MoveType::Push);

    Find("misc_spark")->nextthink() = 0;
    Frames(50);
    EXPECT_EQ(ED_Census().active, before);
}

}  // namespace
