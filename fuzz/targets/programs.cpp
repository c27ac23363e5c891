// Program files: loaded as the server's rules, and run from the spawn of a map until a player has come and gone.
#include "core/error.h"
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "kit/program/builtins.h"
#include "server/savegame.h"
#include "vm/builtins.h"

namespace {

constexpr int kTraceOnBuiltin = 29;
// One allowance for the whole of an input: loading, spawning, restoring and playing all draw on
// it.
constexpr int kCallsAnInput = 500;

// The machine stops an endless loop after ten million statements, which take minutes if they print or call builtins.
std::array<builtin_t, pr_numbuiltins> real_builtins;
int calls_left = 0;

template <size_t kNumber>
void Rationed() {
    // The count is lowered before it is tested, so with 500 to start with, the 500th call leaves 0
    // and goes through, and the 501st reaches -1 and ends the program with an error.
    if (--calls_left < 0) Host_Error("too many builtin calls for one input");
    // A call to turn tracing on still uses up the allowance, but is not passed on.
    if (kNumber != kTraceOnBuiltin) real_builtins[kNumber]();
}

void Start() {
    StartServer();
    // The real functions must be copied before the table is overwritten, or each wrapper would
    // find itself in its slot and call itself without end.
    real_builtins = pr_builtins;
    []<size_t... kNumber>(std::index_sequence<kNumber...>) {
        // A builtin is called without arguments and cannot learn its own number, so each slot gets
        // a wrapper with the number built in. Empty slots stay null, as the machine would
        // otherwise take them for builtins that exist.
        pr_builtins = {(real_builtins[kNumber] ? Rationed<kNumber> : nullptr)...};
    }(std::make_index_sequence<pr_numbuiltins>{});
}

// Spawns the map, then writes the fresh game as a savegame and restores it, so that the program's
// fields and globals pass through both directions before play.
void Play() {
    if (!SpawnServer(kLevelName)) return;
    const std::string text = SV_WriteSavegame("");
    if (const std::optional<Savegame> savegame = SV_ParseSavegame(text)) SV_RestoreSavegame(*savegame);
    // Cleared so that the game plays on as an ordinary one and does not wait in the state of a
    // load or a pause.
    sv.loadgame = sv.paused = false;
    // Asked again because the restore may have left no server running.
    if (sv.active) PlayOnServer();
}

bool Run(ByteSpan input) {
    // Refilled before anything of the new input can run, or it would begin with what the last one
    // left.
    calls_left = kCallsAnInput;
    ResetEngine();
    PutFile("progs.dat", input);
    return Survives([] { PR_LoadProgset("progs.dat", pr_progs); }, "progs.dat") && Survives(Play);
}

// Builds a small program that exercises many kinds of statement: a function call, a loop, a
// condition, strings, vectors and entity fields.
Bytes BusyRules() {
    using namespace kit::program;
    ProgramBuilder program;
    const Global<String> note{"note"};
    const auto twice = Define<Float(Float)>("Twice", [](Float x) { return x * 2; });
    const auto think = Define("Think", [&] {
        For(0, 2, [&](const Float& i) { self->health += twice(i) / 3; });
        If(self->health > 1 && self->classname != "x", [] { self->velocity = self->velocity * 2 + self->origin; });
        note = builtin::Keep(builtin::Concatenate(builtin::FloatToString(self->health), "!"));
        builtin::TraceLine(self->origin, Vec3{0, 0, -99}, 0, self);
        builtin::Sound(self, 1, "a.wav", 1, 1);
        // Sets the next think a second ahead, so the function goes on being called for as long as
        // the game runs.
        self->nextthink = globals.time + 1;
    });
    Define("worldspawn", [&] {
        // The engine accepts only precached models and sounds, so these come before the entity
        // that uses them.
        builtin::PrecacheModel("progs/player.mdl");
        builtin::PrecacheModel("a.mdl");
        builtin::PrecacheSound("a.wav");
        Entity thing = builtin::Spawn();
        builtin::SetModel(thing, "a.mdl");
        builtin::SetOrigin(thing, kLevelMiddle);
        thing->movetype = Move::Bounce;
        thing->think = think;
        // The same function serves as touch, so it also runs when the bouncing thing hits
        // something.
        thing->touch = think;
        thing->nextthink = 1;
    });
    Define(entry::PutClientInServer,
           [] { builtin::PrintEntity(builtin::Find(world, fields.classname, "func_glass")); });
    return program.Build();
}

FuzzSeeds Seeds() { return {{"busy", BusyRules()}, {"plain", ReadWholeFile(Sandbox() / "vx1/progs.dat")}}; }

const AddFuzzTarget kTarget({.name = "programs", .max_length = 16384, .start = Start, .seeds = Seeds, .run = Run});

}  // namespace
