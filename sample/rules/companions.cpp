// The five optional programs beside "progs.dat". The engine calls their functions by name.
#include "net/protocol.h"
#include "sample/game.h"
#include "sample/rules/rules.h"

namespace sample::rules {
namespace {

// Runs on the client, from start-up on. It plays the music, and adds a console command.
void DefineClientProcess() {
    Define("Loaded", [] { RegisterCommand("tally"); });
    Define("NewMap", [] { LocalCommand("playmod embers.mod\n"); });

    Define("tally", [] {
        ConsolePrint("Monsters still about: ");
        const Float slain = ClientStat(kStatMonsters);
        ConsolePrint(FloatToString(ClientStat(kStatTotalMonsters) - slain));
        ConsolePrint("\n");
    });
}

// Hears of every change to the player's stats. It has the status bar sound a heartbeat while health is low.
void DefineClientHud() {
    constexpr float kLowHealth = 30;
    const Global<Float> was_low{"was_low"};

    Define<void(Float)>("StatUpdate", [&](const Float& stat) {
        If(stat != kStatHealth, [] { Return(); });
        const Float health = ClientStat(kStatHealth);
        const Float is_low = health > 0 && health <= kLowHealth;
        If(is_low != was_low, [&] { SetCvarValue("r_hearthbeat", is_low); });
        was_low = is_low;
    });
}

// Adds to the engine's temporary entities while "cl_fxprog" is set.
void DefineClientEffects() {
    const Function<void(Vector)> sparkle_burst{"SparkleBurst", 160}, blue_sparks{"BlueSparks", 167};

    Define<void(Vector)>("Te_Teleport", [&](const Vector& origin) { sparkle_burst(origin); });
    Define<void(Vector)>("Te_Spike", [&](const Vector& origin) { blue_sparks(origin); });
}

// Spawns the classes that "progs.dat" does not know, so that an add-on can bring its own without touching the rules.
void DefineAddOn() {
    Define("prop_mist", [] {
        SetModel(self, PrecacheModel("progs/fx_fogmakerlite.mdl"));
        MakeStatic(self);
    });
}

// The server loads this one and checks it, but calls nothing in it.
void DefineServerHud() {}

}  // namespace
}  // namespace sample::rules

void sample::MakeCompanionPrograms(Game& game) {
    using namespace rules;
    constexpr std::pair<const char*, void (*)()> kPrograms[] = {
        {"conproc.dat", DefineClientProcess}, {"clhud.dat", DefineClientHud}, {"fx.dat", DefineClientEffects},
        {"clogic.dat", DefineAddOn},          {"svhud.dat", DefineServerHud},
    };
    for (const auto& [name, define] : kPrograms) {
        ProgramBuilder program;
        define();
        game.Write(name, program.Build());
    }
}
