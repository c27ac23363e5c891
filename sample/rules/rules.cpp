// Puts the rules together as "progs.dat".
#include "sample/rules/rules.h"

#include "sample/game.h"

namespace sample {

// Opens a builder before the Define calls, because they add to the current program, then hands the
// built bytes to the game for writing.
void MakeRules(Game& game) {
    using namespace rules;
    ProgramBuilder program;
    DefineWorld();
    DefineMatch();
    DefinePlayers();
    DefinePlayerMotion();
    DefineWeapon();
    DefineCombat();
    DefineMonsters();
    DefineMovers();
    DefineZones();
    DefinePickups();
    game.Write("progs.dat", program.Build());
}

}  // namespace sample
