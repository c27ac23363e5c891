// CD music: which track plays, the "bgmvolume" switch and the "cd" command.
#include "sound/cd_audio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>

#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "platform/cd_drive.h"
#include "sound/variables.h"

namespace {

// Plays CD tracks through a platform drive, with everything it knows kept in the one struct `cd`.
// CDAudio_Play maps the requested number to a disc track, cues it in the paused state and lets
// Resume start it if the volume switch is on. CDAudio_Update polls each frame for the end of the
// track and for a flip of that switch. The "cd" command is registered only once a drive has been
// opened, and its handlers work on the same state.
constexpr int kRemapEntries = 100;

enum class PlayState { Idle, Playing, Paused };

struct {
    std::unique_ptr<platform::CdDrive> drive;  // Never null while enabled.
    bool enabled = false;
    bool disc_valid = false;
    int max_track = 0;
    std::array<uint8_t, kRemapEntries> remap{};

    PlayState state = PlayState::Idle;
    int track = 0;  // On the disc, after remapping.
    bool looping = false;
    float last_volume = 0;
} cd;

// Comparing an empty optional with a number is false, so a drive that is not ready reports only
// the first message and leaves disc_valid false. max_track then keeps its former value, so it
// means something only while disc_valid is set.
bool CheckDisc() {
    const std::optional<int> tracks = cd.drive->ReadContents();
    if (!tracks) Con_DevPrintf("CDAudio: drive not ready\n");
    if (tracks == 0) Con_DevPrintf("CDAudio: no music tracks\n");
    cd.disc_valid = tracks > 0;
    if (cd.disc_valid) cd.max_track = *tracks;
    return cd.disc_valid;
}

// The drive is read only while no valid disc is known, so a disc put in later is found at the next
// request.
bool HasDisc() { return cd.disc_valid || CheckDisc(); }
bool IsPlaying() { return cd.enabled && cd.state == PlayState::Playing; }

void ResetRemap() { std::iota(cd.remap.begin(), cd.remap.end(), 0); }

void DropTrack() {
    cd.drive->Stop();
    cd.state = PlayState::Idle;
}

// Acts on a playing track only; a paused one stays cued and can still be resumed.
void Stop() {
    if (IsPlaying()) DropTrack();
}

void Pause() {
    if (!IsPlaying()) return;
    cd.drive->SetPaused(true);
    cd.state = PlayState::Paused;
}

void Resume() {
    if (!cd.enabled || !cd.disc_valid || cd.state != PlayState::Paused) return;
    cd.drive->SetPaused(false);
    cd.state = PlayState::Playing;
}

// The subcommands.

void TurnOn() { cd.enabled = true; }

void TurnOff() {
    // Must come before the flag is cleared: IsPlaying is false once disabled, and the drive would
    // play on.
    Stop();
    cd.enabled = false;
}

void Reset() {
    TurnOn();
    Stop();
    ResetRemap();
    // Reads the disc even if one is already known, unlike HasDisc.
    CheckDisc();
}

// Arguments fill the table from entry 1: "cd remap 5 6" has a count of 2 and sends track 1 to 5
// and track 2 to 6, leaving the rest as they were. Without arguments it lists the entries that
// differ from their own number.
void Remap() {
    const int count = Cmd_Argc() - 2;
    for (int entry = 1; entry < kRemapEntries; ++entry) {
        if (entry <= count) cd.remap[entry] = static_cast<uint8_t>(COM_TextToInt(Cmd_Argv(entry + 1)));
        if (count == 0 && cd.remap[entry] != entry) Con_Printf("  %u -> %u\n", entry, cd.remap[entry]);
    }
}

void CloseDoor() {
    if (const int error = cd.drive->CloseDoor()) Con_DevPrintf("MCI_SET_DOOR_CLOSED failed (%i)\n", error);
}

void PlayOnce() { CDAudio_Play(COM_TextToInt(Cmd_Argv(2)), false); }
void PlayLooping() { CDAudio_Play(COM_TextToInt(Cmd_Argv(2)), true); }

void Eject() {
    DropTrack();  // Even a paused one: the next disc will have other tracks.
    if (const int error = cd.drive->OpenDoor()) Con_DevPrintf("MCI_SET_DOOR_OPEN failed (%i)\n", error);
    // Makes the next HasDisc read the contents again.
    cd.disc_valid = false;
}

void ShowInfo() {
    Con_Printf("%u tracks\n", cd.max_track);
    const char* const manner = cd.looping ? "looping" : "playing";
    if (cd.state == PlayState::Playing) Con_Printf("Currently %s track %u\n", manner, cd.track);
    if (cd.state == PlayState::Paused) Con_Printf("Paused %s track %u\n", manner, cd.track);
    Con_Printf("Volume is %f\n", cd.last_volume);
}

// These work without a disc, which is why they are tried before CD_Command_f asks for one.
constexpr cmd_t kDriveCommands[] = {
    {"on", TurnOn}, {"off", TurnOff}, {"reset", Reset}, {"remap", Remap}, {"close", CloseDoor},
};
constexpr cmd_t kDiscCommands[] = {
    {"play", PlayOnce}, {"loop", PlayLooping}, {"stop", Stop},     {"pause", Pause},
    {"resume", Resume}, {"eject", Eject},      {"info", ShowInfo},
};

bool RunSubcommand(std::span<const cmd_t> commands) {
    const auto command = std::ranges::find_if(commands, [](cmd_t row) { return EqualsNoCase(row.name, Cmd_Argv(1)); });
    if (command == commands.end()) return false;
    command->handler();
    return true;
}

void CD_Command_f() {
    if (Cmd_Argc() < 2) {
        return Con_Printf("Usage: %s <on|off|reset|remap|close|play|loop|stop|pause|resume|eject|info>\n",
                          Cmd_Argv(0).c_str());
    }
    if (RunSubcommand(kDriveCommands)) return;
    if (!HasDisc()) return Con_Printf("No CD in player.\n");
    RunSubcommand(kDiscCommands);
}

}  // namespace

bool CDAudio_Init() {
    if (COM_CheckParm("-nocdaudio")) return false;
    cd.drive = platform::CdDrive::Open();
    if (!cd.drive) {
        Con_Printf("CDAudio_Init: MCI_OPEN failed (%i)\n", ENODEV);
        return false;
    }
    ResetRemap();
    // Without a disc the music starts out disabled, yet the call succeeds and "cd on" or "cd
    // reset" can enable it later.
    cd.enabled = CheckDisc();
    if (!cd.enabled) Con_Printf("CDAudio_Init: No CD in player.\n");
    Cmd_AddCommand("cd", CD_Command_f);
    Con_Printf("CD Audio Initialized\n");
    return true;
}

// Assigning a fresh state destroys the drive object and clears `enabled`, which turns later plays
// and updates into no-ops.
void CDAudio_Shutdown() { cd = {}; }

void CDAudio_Play(int track, bool looping) {
    if (!cd.enabled || !HasDisc()) return;
    // A number outside the table becomes 0, which the next check rejects: track 100 stops the
    // music.
    const int disc_track = track >= 0 && track < kRemapEntries ? cd.remap[track] : 0;
    if (disc_track < 1 || disc_track > cd.max_track) return Stop();
    if (!cd.drive->IsAudioTrack(disc_track)) return Con_Printf("CDAudio: track %i is not audio\n", disc_track);
    // Asking for the track that is already playing lets it run on instead of starting it over.
    if (IsPlaying() && cd.track == disc_track) return;

    DropTrack();
    if (!cd.drive->Cue(disc_track, looping)) return Con_DevPrintf("CDAudio: MCI_PLAY failed (%i)\n", ENODEV);
    cd.track = disc_track;
    cd.looping = looping;
    // Cued but silent. With the switch off the track waits in this state until CDAudio_Update
    // resumes it.
    cd.state = PlayState::Paused;
    if (cd.last_volume != 0) Resume();
}

void CDAudio_Update() {
    if (!cd.enabled) return;
    // Going back to Idle lets the same track be requested again without being taken for one still
    // playing.
    if (IsPlaying() && cd.drive->Finished()) DropTrack();
    if (bgmvolume.value == cd.last_volume) return;

    // The variable is a switch: any change flips it.
    const bool turn_on = cd.last_volume == 0;
    // If the last value was 1 and the user sets 0.5, the variable becomes 0 and the music pauses;
    // setting 0.3 after that makes it 1 and resumes.
    Cvar_SetValue(bgmvolume, turn_on ? 1 : 0);
    // Remembers the value just written, not the one the user typed, or the next frame would see
    // another change and flip back.
    cd.last_volume = bgmvolume.value;
    if (turn_on) {
        Resume();
    } else {
        Pause();
    }
}
