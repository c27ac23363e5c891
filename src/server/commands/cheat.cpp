// The cheats, none of which works in a deathmatch, and the commands with which authors try out their maps and rules.
#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "server/commands.h"
#include "server/local_player.h"
#include "server/messages.h"
#include "vm/progs.h"

namespace {

// Changes the rules for a player, or runs game logic by hand. God, notarget, fly, noclip and give
// act on the sender's entity, found through CheatingPlayer, which also forwards a line typed here.
// The cheatme, cheat_jump and telecheat commands act on the entity that game logic last had as
// self, found through CheatingSelf. The trigger commands search the level's entities by target
// name.
constexpr float kCheatJumpSpeed = 500;

// The item bits of the weapons that the first expansion adds.
constexpr int kCorvanthWeapon6a = 1 << 16;
constexpr int kCorvanthWeapon9 = 1 << 23;
// The general rule in WeaponBit would give this bit to '9', as 9 - 2 = 7. With the expansion '0'
// takes it, and '9' moves to bit 23.
constexpr int kCorvanthWeapon0 = 1 << 7;

// The second expansion's own weapons come after this one.
constexpr float kLastBaseWeapon = 64;

// The three coordinates are telecheat's memory between two uses. All zero means that no landing
// has been chosen.
cvar_t telecheat_x{"telecheat_x", "0"};
cvar_t telecheat_y{"telecheat_y", "0"};
cvar_t telecheat_z{"telecheat_z", "0"};

// Null has three causes: the line was typed here and has just been forwarded, the sender has no
// entity in the level, or the game is a deathmatch. In each case the handler has nothing left to
// do.
edict_t* CheatingPlayer() {
    edict_t* const player = SV_PlayerOrForward();
    return player && pr_globals.deathmatch() == 0 ? player : nullptr;
}

void Report(const char* cheat, bool on) { Host_ClientPrint("%s %s\n", cheat, on ? "ON" : "OFF"); }

void ToggleFlag(const char* cheat, EntityFlag flag) {
    edict_t* const player = CheatingPlayer();
    if (!player) return;
    player->set(flag, !player->has(flag));
    Report(cheat, player->has(flag));
}

// Switching off leads back to walking, whatever the player did before. Typing "noclip" while
// flying turns noclip on, and typing it again leaves the player walking, not flying.
bool ToggleMoveType(edict_t& player, const char* cheat, MoveType type) {
    const bool on = player.movetype() != type;
    player.set_movetype(on ? type : MoveType::Walk);
    Report(cheat, on);
    return on;
}

void Host_God_f() { ToggleFlag("godmode", EntityFlag::GodMode); }
void Host_NoTarget_f() { ToggleFlag("notarget", EntityFlag::NoTarget); }

void Host_Fly_f() {
    if (edict_t* const player = CheatingPlayer()) ToggleMoveType(*player, "flymode", MoveType::Fly);
}

void Host_NoClip_f() {
    edict_t* const player = CheatingPlayer();
    if (!player) return;
    const bool on = ToggleMoveType(*player, "noclip", MoveType::NoClip);
    // A remote player's noclip must not change the player who sits at this machine.
    if (host_client->netconnection->local) SV_LocalPlayer().SetNoClip(on);
}

// Reads the first character unchecked, so the item must not be empty; Host_Give_f sees to that and
// passes only items that start with a digit.
int WeaponBit(std::string_view item) {
    if (COM_Expansions().corvanth) {
        // This has to come before the general rule, which looks at the first character alone and
        // would take "6a" for a plain 6, bit 4.
        if (item.starts_with("6a")) return kCorvanthWeapon6a;
        if (item[0] == '9') return kCorvanthWeapon9;
        if (item[0] == '0') return kCorvanthWeapon0;
    }
    // '2' gives bit 0 and '8' gives bit 6. For '0' and '1' the result is 0, which leaves the
    // player's items as they were.
    return item[0] >= '2' ? 1 << (item[0] - '2') : 0;
}

// The second expansion keeps two stocks for most counters, and shows the one that the weapon in hand uses.
enum class Shown { Always, WithBaseWeapon, WithExpansionWeapon };

// Ties a letter of "give" to the counter that is shown and to the stock behind it. The stock is an
// optional field, which the running program may lack.
struct Ammunition {
    char letter;
    float& (edict_t::*counter)() const;
    OptionalField stock;
    Shown shown;
};

constexpr Ammunition kAmmunition[] = {
    {'s', &edict_t::shells, OptionalField::AmmoShells1, Shown::Always},
    {'n', &edict_t::nails, OptionalField::AmmoNails1, Shown::WithBaseWeapon},
    {'l', &edict_t::nails, OptionalField::AmmoLavaNails, Shown::WithExpansionWeapon},
    {'r', &edict_t::rockets, OptionalField::AmmoRockets1, Shown::WithBaseWeapon},
    {'m', &edict_t::rockets, OptionalField::AmmoMultiRockets, Shown::WithExpansionWeapon},
    {'c', &edict_t::cells, OptionalField::AmmoCells1, Shown::WithBaseWeapon},
    {'p', &edict_t::cells, OptionalField::AmmoPlasma, Shown::WithExpansionWeapon},
};

void GiveAmmunition(edict_t& player, const Ammunition& ammunition, float amount) {
    const bool mevor = COM_Expansions().mevor;
    // The stock is filled whatever weapon is in hand, so the ammunition is there when the player
    // changes weapons.
    if (float* const stock = player.find(ammunition.stock); stock && mevor) *stock = amount;

    // Weapon 64 still counts as a base weapon. With weapon 128 in hand, "give n 50" fills only the
    // stock of nails, while "give l 50" sets the visible counter too. Without the second expansion
    // a base weapon is assumed, so 'l', 'm' and 'p' change nothing.
    const Shown in_hand =
        mevor && player.weapon() > kLastBaseWeapon ? Shown::WithExpansionWeapon : Shown::WithBaseWeapon;
    if (ammunition.shown == Shown::Always || ammunition.shown == in_hand) (player.*ammunition.counter)() = amount;
}

void Host_Give_f() {
    edict_t* const player = CheatingPlayer();
    const std::string& item = Cmd_Argv(1);
    if (!player || item.empty()) return;

    // A missing or unreadable amount counts as 0, so "give h" alone sets the health to 0.
    const auto amount = static_cast<float>(ParseInt(Cmd_Argv(2)).value_or(0));
    // The item bits are kept in a float, so they pass through an integer for the OR. A float holds
    // whole numbers exactly up to 1 << 24, which leaves room for bit 23.
    if (IsDigit(item[0])) player->items() = static_cast<float>(ToInt(player->items()) | WeaponBit(item));
    if (item[0] == 'h') player->health() = amount;
    for (const Ammunition& ammunition : kAmmunition) {
        if (ammunition.letter == item[0]) GiveAmmunition(*player, ammunition, amount);
    }
}

void Host_ZcExec_f() {
    const edict_t* const player = SV_PlayerOrForward();
    if (!player || !developer.on()) return;
    if (const func_t function = PR_FindFunctionByName(Cmd_Argv(1))) {
        SV_RunFunction(function, *player, pr_edicts.world());
    } else {
        Con_Printf("bad function\n");
    }
}

// These cheats are meant to be run by game logic, and act on whatever it dealt with last.
edict_t* CheatingSelf() { return sv.active && pr_globals.deathmatch() == 0 ? &pr_globals.self() : nullptr; }

edict_t* DenouncedSelf() {
    edict_t* const self = CheatingSelf();
    if (self) {
        const std::string_view name = self->netname();
        // A string_view need not end in a zero, so its length goes along as the precision, which
        // printf expects as an int.
        Con_Printf("Cheater! %.*s\n", static_cast<int>(name.size()), name.data());
    }
    return self;
}

void Host_CheatMe_f() {
    if (edict_t* const self = DenouncedSelf()) self->health() += 1;
}

void Host_CheatJump_f() {
    // The upward speed is set, not added, so repeating the command in the air does not build up
    // speed.
    if (edict_t* const self = DenouncedSelf()) self->velocity().z = kCheatJumpSpeed;
}

void Host_TeleCheat_f() {
    edict_t* const self = CheatingSelf();
    if (!self) return;
    const std::string_view name = self->netname();
    const Vec3 landing{telecheat_x.value, telecheat_y.value, telecheat_z.value};
    // The first use stores the place, and later ones return to it until "teleclear". A landing at
    // exactly 0 0 0 therefore reads as none.
    if (landing != Vec3{}) {
        self->origin() = landing;
        Con_Printf("[%.*s] Teleported! %f %f %f\n", static_cast<int>(name.size()), name.data(), landing.x, landing.y,
                   landing.z);
        return;
    }
    Con_Printf("[%.*s] Drop teleport landing!\n", static_cast<int>(name.size()), name.data());
    Cvar_Set(telecheat_x, COM_TempPrintf("%f", self->origin().x));
    Cvar_Set(telecheat_y, COM_TempPrintf("%f", self->origin().y));
    Cvar_Set(telecheat_z, COM_TempPrintf("%f", self->origin().z));
}

void Host_TeleClear_f() {
    if (!CheatingSelf()) return;
    for (cvar_t* const coordinate : {&telecheat_x, &telecheat_y, &telecheat_z}) Cvar_Set(*coordinate, "0");
}

// Empty for a free entity, and for all of them in a program without the field.
std::string TargetName(const edict_t& entity) {
    const float* const word = entity.find(OptionalField::TargetName);
    // The field is found as a float, but its bits are a string reference. They are reinterpreted,
    // because converting the number would give another reference.
    return word && !entity.free ? std::string(PR_String({WordToBits(*word)})) : "";
}

void Host_Trigger_f() {
    if (Cmd_Argc() != 2) {
        Con_Printf("usage: trigger <trig> \n");
        return;
    }
    if (!sv.active) return;

    // A copy, because the loop still compares and prints the name after game logic has run.
    const std::string name = Cmd_Argv(1);
    const edict_t& player = sv_player ? *sv_player : svs.slots[0].edict();
    // Entity 0 is the world and the players follow it, so with 4 slots the search starts at 5. The
    // count is read anew in each round, as a touch function may add entities.
    for (int number = svs.maxclients + 1; number < pr_edicts.count; number++) {
        const edict_t& entity = pr_edicts.records[number];
        if (name.empty() || TargetName(entity) != name) continue;
        // Fetched before the call, since the function may change its own entity; the line printed
        // below still tells whether there was one.
        const func_t touch = entity.touch();
        // Only self stands for the player; other and time stay what the game logic last left them.
        if (touch) {
            pr_globals.set_self(player);
            PR_ExecuteProgram(touch);
        }
        Con_Printf(touch ? "%d:%s Touch!\n" : "%d:%s\n", number, name.c_str());
    }
}

void Host_TriggerList_f() {
    if (!sv.active) return;
    // Starts behind the world and the players, as "trigger" does, so the numbers listed are those
    // it can reach.
    for (const edict_t& entity : pr_edicts.in_use().subspan(svs.maxclients + 1)) {
        if (const std::string name = TargetName(entity); !name.empty())
            Con_Printf("%d:%s\n", entity.number, name.c_str());
    }
}

}  // namespace

void SV_RegisterCheatCommands() {
    Cmd_AddCommands({
        {"god", Host_God_f},
        {"notarget", Host_NoTarget_f},
        {"fly", Host_Fly_f},
        {"noclip", Host_NoClip_f},
        {"give", Host_Give_f},
        {"zcexec", Host_ZcExec_f},
        {"cheatme", Host_CheatMe_f},
        {"cheat_jump", Host_CheatJump_f},
        {"telecheat", Host_TeleCheat_f},
        {"teleclear", Host_TeleClear_f},
        {"trigger", Host_Trigger_f},
        {"triggerlist", Host_TriggerList_f},
    });
    Cvar_RegisterVariables({&telecheat_x, &telecheat_y, &telecheat_z});
}
