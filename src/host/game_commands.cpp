// The commands that start, change, save, load and end a game. They join the server to the player on this machine.
#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "core/data_names.h"
#include "core/error.h"
#include "core/paths.h"
#include "core/text.h"
#include "host/commands.h"
#include "host/host.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/screen_state.h"
#include "server/clients.h"
#include "server/local_player.h"
#include "server/savegame.h"
#include "ui/menus/menu.h"

namespace {

// Runs the console commands that begin, change, save, load and leave a game on the server in this
// process. Both map and load check the request first, end the running game with LeaveGame, bring
// the server up, and then let JoinOwnServer connect the local player. Restart and changelevel
// spawn the new level without LeaveGame. Save and load turn their argument into a file name in the
// same way, so a name that was saved is found again.
constexpr char kSavegameExtension[] = ".sav";

// Each followed by a blank.
std::string ArgumentsFrom(int first) {
    // For "map start a b", first = 2 gives "a b " and first = 0 gives "map start a b ". Starting
    // past the last argument gives an empty string.
    std::string text;
    for (int i = first; i < Cmd_Argc(); i++) text += Cmd_Argv(i) + " ";
    return text;
}

// The player disconnects while the server is still up, and only then is the server shut down.
void LeaveGame() {
    cls.demonum = kDemoLoopOff;
    SV_LocalPlayer().Disconnect();
    Host_ShutdownServer(false);
}

void JoinOwnServer() {
    // A dedicated server never introduces a local player, so there is nobody to connect.
    if (SV_LocalPlayer().Exists()) Cmd_ExecuteLine("connect local", CommandSource::Local);
}

void Host_Quit_f() {
    // The menu opens only for a player who is not at the console. From the console, or on a
    // dedicated server, quit takes effect at once.
    if (key_dest != KeyDest::Console && !Host_IsDedicated()) return Menu_OpenQuit();
    LeaveGame();
    Sys_Quit();
}

void Host_Version_f() {
    Con_Printf("Version %4.2f\n", kServerVersion);
    Host_PrintBuildStamp();
}

void Host_Map_f() {
    const std::string name = Cmd_Argv(1);
    // Checked before LeaveGame, so a refused name leaves the running game as it was.
    if (!SV_CheckMapName(name)) return;
    const std::string spawn_arguments = ArgumentsFrom(2);
    // The whole command line with a newline at its end, while spawn_arguments leaves out the
    // command and the map name.
    cls.mapstring = ArgumentsFrom(0) + "\n";

    LeaveGame();
    key_dest = KeyDest::Game;
    svs.serverflags = 0;
    // By now the old game is gone. If the new one fails to start, nobody is connected and
    // cls.spawnparms keeps its former value.
    if (!SpawnServer(name)) return;
    cls.spawnparms = spawn_arguments;
    JoinOwnServer();
}

void Host_Restart_f() {
    // The map is looked for first, so the level in progress is not given up when its file has
    // gone.
    if (sv.active && !cls.demoplayback && SV_CheckMapExists(sv.name)) SpawnServer(sv.name);
}

void Host_ChangeLevel_f() {
    const std::string name = Cmd_Argv(1);
    if (Cmd_Argc() != 2) {
        Con_Printf("changelevel <levelname> : continue game on a new level\n");
    } else if (!sv.active || cls.demoplayback) {
        Con_Printf("Only the server may changelevel\n");
    } else if (SV_CheckMapExists(name)) {
        // Must come before SpawnServer, which replaces the level that the players' state is taken
        // from. Restart leaves this step out.
        SV_SaveSpawnparms();
        SpawnServer(name);
    }
}

// "save slot1" and "load slot1" both mean slot1.sav. A name with an extension of its own keeps it,
// which is why IsOtherFile is needed.
std::string SavegameName() { return COM_DefaultExtension(Cmd_Argv(1), kSavegameExtension); }

// Null when the game can be saved as the command asks.
const char* ObjectionToSaving() {
    // The first test that fails chooses the message. The argument count is tested before the
    // argument itself is looked at.
    if (!sv.active) return "Not playing a local game.\n";
    if (cl.intermission != Intermission::None) return "Can't save in intermission.\n";
    if (svs.maxclients != 1) return "Can't save multiplayer games.\n";
    if (Cmd_Argc() != 2) return "save <savename> : save a game\n";
    // Two dots are refused anywhere in the name, so "a..b" is turned away as well as "../a".
    if (Cmd_Argv(1).find("..") != std::string::npos || !COM_SafeName(Cmd_Argv(1))) {
        return "Relative pathnames are not allowed.\n";
    }
    // With maxclients at 1, slot 0 is the only player there can be. Its edict is read only if the
    // slot is in use.
    if (svs.slots[0].active && svs.slots[0].edict().health() <= 0) return "Can't savegame with a dead player\n";
    return nullptr;
}

// "save config.cfg" must not cost the player that file.
bool IsOtherFile(const std::string& name) {
    // A .sav file may be overwritten whatever it holds. Under another extension, the name must be
    // unused or already hold a savegame.
    if (EndsWithNoCase(name, kSavegameExtension)) return false;
    const std::optional<Bytes> existing = COM_ReadGameFile(name);
    return existing && !SV_LooksLikeSavegame(AsText(*existing));
}

void Host_SaveGame_f() {
    if (const char* const objection = ObjectionToSaving()) {
        Con_Print(objection);
        return;
    }
    const std::string name = SavegameName();
    // Taken without a test, because ObjectionToSaving has already turned away the names that are
    // not allowed. Loading has no such check before it and falls back on the bare name.
    const std::string path = *COM_GamePath(name);
    Con_Printf("Saving game to %s...\n", path.c_str());
    if (IsOtherFile(name)) {
        Con_Printf("ERROR: that file exists and is not a savegame.\n");
        return;
    }

    COM_CreatePath(com_gamedir + "/");  // A new player may save before anything else has been written.
    FileReplacement file(path);
    // A name that belongs to the game's data gets the same message as a file that can't be opened,
    // and nothing is written or committed.
    if (!file.ok() || COM_NamesGameData(name)) {
        Con_Printf("ERROR: couldn't open.\n");
        return;
    }
    const std::string comment = SV_SavegameComment(cl.levelname, cl.stats[kStatMonsters], cl.stats[kStatTotalMonsters]);
    file.Write(AsBytes(SV_WriteSavegame(comment)));
    Con_Printf("Num edicts %d\n", pr_edicts.count);
    // The save counts as done only if Commit succeeds, so its result picks the last message.
    Con_Print(file.Commit() ? "done.\n" : "Cant close save file!\n");
}

void Host_LoadGame_f() {
    if (Cmd_Argc() != 2) {
        Con_Printf("load <savename> : load a game\n");
        return;
    }
    cls.demonum = kDemoLoopOff;
    SCR_EndLoading();  // The load menu has frozen the screen, and a bad file brings no map to thaw it.
    const std::string name = SavegameName();
    Con_Printf("Loading game from %s...\n", COM_GamePath(name).value_or(name).c_str());
    const std::optional<Bytes> file = COM_ReadGameFile(name);
    if (!file) {
        Con_Printf("ERROR: couldn't open.\n");
        return;
    }

    // The running game is given up only for a savegame that is whole and has its map.
    const std::optional<Savegame> savegame = SV_ParseSavegame(AsText(*file));
    if (!savegame) return;
    // A missing map and a failed restore both end at the message below. Only in the second case
    // has the running game been given up.
    if (SV_CheckMapExists(savegame->map)) {
        LeaveGame();
        if (SV_RestoreSavegame(*savegame)) return JoinOwnServer();
    }
    Con_Printf("Couldn't load map\n");
}

}  // namespace

void Host_RegisterGameCommands() {
    Cmd_AddCommands({
        {"quit", Host_Quit_f},
        {"map", Host_Map_f},
        {"restart", Host_Restart_f},
        {"changelevel", Host_ChangeLevel_f},
        {"version", Host_Version_f},
        {"load", Host_LoadGame_f},
        {"save", Host_SaveGame_f},
    });
}
