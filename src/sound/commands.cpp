// Playing and listing sounds, and steering the tracker music, from the console.
#include "sound/commands.h"

#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "sound/channels.h"
#include "sound/music.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "sound/variables.h"

namespace {

// Each sound that a command starts has an entity number of its own.
struct {
    int play = 345;
    int play2 = 345;
    int playvol = 543;
} next_entity;

// The counter comes by reference, so a started sound moves its command on to the next number,
// while a refused name uses none up.
void PlayAtListener(std::string name, int& entity, float volume, float attenuation) {
    // A dot anywhere counts as an extension: "misc/talk" becomes "misc/talk.wav", but "a.b/c"
    // stays as it is.
    if (name.find('.') == std::string::npos) name += ".wav";
    // Checked after the suffix, which counts too: 250 characters without a dot become 254 and
    // pass, 251 become 255 and are refused. S_FindName would raise a host error for such a name.
    if (name.size() > kMaxSoundName) return Con_Printf("Sound name too long: %s\n", name.c_str());
    S_StartSound(entity++, kAutoChannel, S_PrecacheSound(name), S_ListenerOrigin(), volume, attenuation);
}

void S_Play_f() {
    for (int i = 1; i < Cmd_Argc(); ++i) PlayAtListener(Cmd_Argv(i), next_entity.play, 1, 1);
}

void S_PlayEverywhere_f() {
    for (int i = 1; i < Cmd_Argc(); ++i) PlayAtListener(Cmd_Argv(i), next_entity.play2, 1, 0);
}

void S_PlayVolume_f() {
    for (int i = 1; i < Cmd_Argc(); i += 2) {
        PlayAtListener(Cmd_Argv(i), next_entity.playvol, COM_TextToFloat(Cmd_Argv(i + 1)), 1);
    }
}

void S_StopSounds_f() { S_StopAllSounds(true); }

void S_ListSounds_f() {
    int64_t total = 0;
    for (const sfx_t& sound : S_KnownSounds()) {
        // Reads the cache pointer instead of calling S_LoadSound, so that listing the sounds loads
        // none of them.
        const auto* const data = static_cast<const sfxcache_t*>(sound.cache.data);
        if (!data) continue;
        const int size = data->length * data->width;
        Con_Printf("%c(%2db) %6i : %s\n", data->loops() ? 'L' : ' ', data->width * 8, size, sound.name.data());
        total += size;
    }
    Con_Printf("Total resident: %i\n", ToInt(static_cast<double>(total)));
}

void S_ShowSoundInfo_f() {
    if (!SNDDMA_IsRunning()) return Con_Printf("sound system not started\n");
    Con_Printf("%5d stereo\n", 1);
    Con_Printf("%5d samples\n", kRingFrames * 2);
    Con_Printf("%5d samplepos\n", 0);
    Con_Printf("%5d samplebits\n", 16);
    Con_Printf("%5d submission_chunk\n", 1);
    Con_Printf("%5d speed\n", dma.speed);
    Con_Printf("0x%x dma buffer\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(dma.buffer.data())));
    Con_Printf("%5d total_channels\n", static_cast<int>(S_Channels().size()));
}

void S_PlayModule_f() {
    // S_MixAhead, which keeps a module rendered, does nothing without a running output.
    if (SNDDMA_IsRunning()) S_PlayModule(Cmd_Argv(1));
}

void S_SetModuleVolume_f() {
    // Set before the call below, which reads the volume back from this variable.
    Cvar_SetValue(smodvolume, std::clamp(COM_TextToFloat(Cmd_Argv(1)), 0.0f, 1.0f));
    S_ApplyModuleVolume();
}

void S_StopModule_f() {
    // Resetting forgets the module that "playmod" gave, and the next update then falls back on
    // this variable. It is emptied first so that the fallback does not start its module again, as
    // it does after "resetmod".
    Cvar_Set(smodname, "");
    S_ResetModule();
}

}  // namespace

void S_RegisterCommands() {
    Cmd_AddCommands({
        {"play", S_Play_f},
        {"play2", S_PlayEverywhere_f},
        {"playvol", S_PlayVolume_f},
        {"stopsound", S_StopSounds_f},
        {"soundlist", S_ListSounds_f},
        {"soundinfo", S_ShowSoundInfo_f},
        {"playmod", S_PlayModule_f},
        {"setmodvolume", S_SetModuleVolume_f},
        {"resetmod", S_ResetModule},
        {"stopmod", S_StopModule_f},
    });
}
